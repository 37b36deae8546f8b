#include "kxTextDocumentParser.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "kxCharElement.h"
#include "kxModuleClasses.h"
#include "kxParserHandlerMap.h"
#include "kxString.h"
#include "kxTTHBgHandler.h"
#include "kxTTHBoldHandler.h"
#include "kxTTHFgHandler.h"
#include "kxTTHFontHandler.h"
#include "kxTTHImgHandler.h"
#include "kxTTHItalicHandler.h"
#include "kxTTHParagraphHandler.h"
#include "kxTTHUrlHandler.h"
#include "kxTextCursor.h"
#include "kxTextDocument.h"

KX_DEFINE_CLASS(kxTextDocumentParser)

namespace {

// The registry: tag name to handler; it holds the only lasting reference to each handler.
kxParserHandlerMap* parsehandlers = nullptr;

// Longest tag name read after an "@", and longest closing token ("name@").
constexpr kxInt32 kxTagNameMax = 5;
constexpr kxInt32 kxTagTokenMax = 6;
// Markup full of distinct unknown tags is searched no further than this many names.
constexpr size_t kxKnownTagsMax = 32;
// Runs shorter than this have a string of their own length to be handed over in.
constexpr size_t kxRunStringsMax = 64;

// The first handler in key order whose tag is name.
kxTextTagHandler* findIn(kxAvlTreeItem* item, const char* name) {
  if (!item) return nullptr;
  if (kxTextTagHandler* found = findIn(item->left, name)) return found;
  auto* handler = static_cast<kxTextTagHandler*>(static_cast<kxMapItem*>(item)->value);
  if (std::strcmp(kxTextTagHandler_getHandledTag(handler), name) == 0) return handler;
  return findIn(item->right, name);
}

// A token's tag name: its bytes without "@", at most kxTagTokenMax of them, packed first byte
// lowest in one word that is zero past them, so that names compare at once. The word is built
// in a register: bytes stored one by one and read back as a word would stall the read.
struct kxTagName {
  kxUInt64 key;
  kxInt32 length;

  // The name as a C string.
  std::array<char, kxTagTokenMax + 1> text() const {
    std::array<char, kxTagTokenMax + 1> out{};
    for (kxInt32 i = 0; i < length; ++i) out[static_cast<size_t>(i)] = static_cast<char>(key >> (8 * i));
    return out;
  }
};
static_assert(kxTagTokenMax <= 8);

kxTagName tagName(const char* token, kxInt32 length) {
  kxTagName name{0, 0};
  for (kxInt32 i = 0; i < length && token[i] && name.length < kxTagTokenMax; ++i) {
    if (token[i] != '@') name.key |= static_cast<kxUInt64>(static_cast<kxUInt8>(token[i])) << (8 * name.length++);
  }
  return name;
}

kxTextTagHandler* handlerNamed(const char* name) {
  return findIn(parsehandlers && parsehandlers->tree ? parsehandlers->tree->root : nullptr, name);
}

void releaseHandlers(kxAvlTreeItem* item) {
  if (!item) return;
  releaseHandlers(item->left);
  releaseHandlers(item->right);
  kxOOP_release(static_cast<kxTextTagHandler*>(static_cast<kxMapItem*>(item)->value));
}

// One parse: the open tags, the cursor every run goes through and the run being collected.
struct kxMarkupParse {
  kxTextDocument* doc;
  kxTextCursor* cursor;
  // The open tags, innermost last: a plain array, as tags open and close run after run.
  std::vector<kxTagState> tags;
  // The strings runs are handed over in: one per length below kxRunStringsMax, made on first use,
  // and the last for every longer run (made with the parse). A string's bytes are reallocated
  // whenever its length changes, and the runs of markup keep changing length.
  std::array<kxString*, kxRunStringsMax> pending;
  std::string run;
  // The handlers (or none) this parse found by name: markup repeats a few tags many times.
  std::vector<std::pair<kxUInt64, kxTextTagHandler*>> known;

  kxTextTagHandler* find(const char* token, kxInt32 length) {
    kxTagName name = tagName(token, length);
    if (name.length == 0) return nullptr;
    for (const auto& [seen, handler] : known) {
      if (seen == name.key) return handler;
    }
    kxTextTagHandler* handler = handlerNamed(name.text().data());
    if (known.size() < kxKnownTagsMax) known.emplace_back(name.key, handler);
    return handler;
  }

  kxTagState documentState() const {
    return {nullptr, kxTextDocument_getFont(doc), kxTextDocument_getBgColor(doc), kxTextDocument_getFgColor(doc)};
  }
  kxTagState* top() { return tags.empty() ? nullptr : &tags.back(); }

  // The run handed over as the pending text, and forgotten here.
  kxString* takeRun() {
    kxString*& own = pending[std::min(run.size(), pending.size() - 1)];
    if (!own) own = kxString_ctor(nullptr, true);
    kxString* text = own ? own : pending.back();
    kxString_set(text, run.c_str());
    run.clear();
    return text;
  }

  // A run that no open tag receives goes in the document's own formatting.
  void insertPlain() {
    if (run.empty()) return;
    kxTagState state = documentState();
    kxTextTagHandler_insertRun(cursor, &state, takeRun());
  }

  // At the "@" at index at: opens a tag and answers the index after it and its arguments, or 0
  // when the bytes there name no tag.
  size_t open(const char* text, size_t at) {
    kxInt32 length = 0;
    while (length < kxTagNameMax && text[at + 1 + length] && text[at + 1 + length] != ' ' &&
           text[at + 1 + length] != ';') {
      ++length;
    }
    kxTextTagHandler* handler = find(text + at, length + 1);
    if (!handler) return 0;
    kxTagState* enclosing = top();
    if (enclosing) {
      kxTextTagHandler_tagData(handler, cursor, enclosing, takeRun());
    } else {
      insertPlain();
    }
    kxTagState state = enclosing ? *enclosing : documentState();
    state.item = kxTextTagHandler_newTag(handler, cursor);
    size_t next = at + 1 + static_cast<size_t>(length);
    if (text[next]) ++next;
    kxInt32 taken = std::max(kxTextTagHandler_tagStart(handler, cursor, &state, text + next), 0);
    next += strnlen(text + next, static_cast<size_t>(taken));
    tags.push_back(state);
    return next;
  }

  // At the "@" at index at: closes the innermost tag when a closing token ends there. A closing
  // token with no open tag is dropped and its run kept.
  bool close(const char* text, size_t at) {
    size_t from = at;
    while (from > 1 && text[from - 1] != ';' && at - from + 2 <= kxTagTokenMax) --from;
    size_t token = at - from + 1;
    kxTextTagHandler* handler = find(text + from, static_cast<kxInt32>(token));
    if (!handler) return false;
    if (run.size() >= token) run.resize(run.size() - token);
    if (kxTagState* open = top()) {
      kxTextTagHandler_tagData(handler, cursor, open, takeRun());
      kxTextTagHandler_tagEnd(handler, cursor, open);
      kxOOP_release(open->item);
      tags.pop_back();
    } else {
      insertPlain();
    }
    run.clear();
    return true;
  }

  void scan(const char* text) {
    for (size_t p = 0; text[p];) {
      const char* at = std::strchr(text + p, '@');
      size_t stop = at ? static_cast<size_t>(at - text) : p + std::strlen(text + p);
      run.append(text + p, stop - p);
      p = stop;
      if (!at) break;
      if (size_t next = open(text, p)) {
        p = next;
      } else {
        if (!close(text, p)) run += '@';
        ++p;
      }
    }
    // Tags still open lend their formatting to nothing: the last run goes in the document's.
    insertPlain();
    for (kxTagState* open = top(); open; open = top()) {
      kxOOP_release(open->item);
      tags.pop_back();
    }
  }
};

}  // namespace

bool kxTextDocumentParser_findHandler(const char* token, kxInt32 length, kxTextTagHandler** handler) {
  if (!token || !parsehandlers) return false;
  kxTagName name = tagName(token, length);
  kxTextTagHandler* found = name.length > 0 ? handlerNamed(name.text().data()) : nullptr;
  if (found && handler) *handler = found;
  return found != nullptr;
}

void kxTextDocumentParser_initDefaultParser() {
  if (!parsehandlers || kxContainer_getSize(parsehandlers) > 0) return;
  kxModuleClasses_register(kxModuleClassList<kxTTHBoldHandler, kxTTHBgHandler, kxTTHFgHandler, kxTTHFontHandler,
                                       kxTTHImgHandler, kxTTHItalicHandler, kxTTHUrlHandler, kxTTHParagraphHandler>{});
  for (const char* name : {"kxTTHBoldHandler", "kxTTHBgHandler", "kxTTHFgHandler", "kxTTHFontHandler",
                           "kxTTHImgHandler", "kxTTHItalicHandler", "kxTTHUrlHandler", "kxTTHParagraphHandler"}) {
    kxTextDocumentParser_registerHandler(name);
  }
}

bool kxTextDocumentParser::registerHandler(kxClassRecord*, const char* className) {
  if (!parsehandlers || !className) return false;
  kxBaseClass* made = kxOOP_newFromName(className);
  auto* handler = kxOOP_cast<kxTextTagHandler>(made);
  if (!handler) {
    kxOOP_release(made);
    return false;
  }
  kxString* tag = kxString_newString(kxTextTagHandler_getHandledTag(handler));
  if (kxMap_find(parsehandlers, tag) || !kxMap_push(parsehandlers, tag, handler)) {
    kxOOP_release(handler);
    return false;
  }
  return true;
}

void kxTextDocumentParser::classInit(kxClassRecord*) {
  if (!parsehandlers) parsehandlers = kxParserHandlerMap_ctor(nullptr, true);
  kxTextDocumentParser_initDefaultParser();
}

void kxTextDocumentParser::classDestroy(kxClassRecord*) {
  if (!parsehandlers) return;
  releaseHandlers(parsehandlers->tree ? parsehandlers->tree->root : nullptr);
  kxOOP_releaseField(parsehandlers);
}

bool kxTextDocumentParser::parse(kxClassRecord*, kxString* text, kxTextDocument* document) {
  if (!text || !document || kxString_isEmpty(text)) return false;
  kxMarkupParse parse{document, kxTextCursor_ctor(nullptr, true), {}, {}, {}, {}};
  parse.pending.back() = kxString_ctor(nullptr, true);
  bool ready = parse.cursor && parse.pending.back();
  if (ready) {
    // One layout for the whole text instead of one per run.
    kxTextDocument_holdLayout(document);
    kxTextCursor_setDocument(parse.cursor, document);
    kxTextTagHandler_beginMemo();
    kxCharElement_beginMetricsMemo();
    parse.scan(kxString_get(text));
    kxCharElement_endMetricsMemo();
    kxTextTagHandler_endMemo();
    kxTextCursor_move(parse.cursor, kxTextCursorMove_DocStart);
    kxTextDocument_releaseLayout(document);
  }
  kxOOP_release(parse.cursor);
  for (kxString* pending : parse.pending) kxOOP_release(pending);
  return ready;
}
