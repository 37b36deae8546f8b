#include "kxTextDocumentParser.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "kxCharElement.h"
#include "kxHandlerStack.h"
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

// The first handler in key order whose tag is name.
kxTextTagHandler* findIn(kxAvlTreeItem* item, const char* name) {
  if (!item) return nullptr;
  if (kxTextTagHandler* found = findIn(item->left, name)) return found;
  auto* handler = static_cast<kxTextTagHandler*>(static_cast<kxMapItem*>(item)->value);
  if (std::strcmp(kxTextTagHandler_getHandledTag(handler), name) == 0) return handler;
  return findIn(item->right, name);
}

// A token's tag name: its bytes without "@", at most kxTagTokenMax of them.
struct kxTagName {
  char text[kxTagTokenMax + 1];
  kxInt32 length;
};

kxTagName tagName(const char* token, kxInt32 length) {
  kxTagName name{};
  for (kxInt32 i = 0; i < length && token[i] && name.length < kxTagTokenMax; ++i) {
    if (token[i] != '@') name.text[name.length++] = token[i];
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
  kxHandlerStack* stack;
  kxString* pending;
  std::string run;
  // The handlers (or none) this parse found by name: markup repeats a few tags many times.
  std::vector<std::pair<kxTagName, kxTextTagHandler*>> known;

  kxTextTagHandler* find(const char* token, kxInt32 length) {
    kxTagName name = tagName(token, length);
    if (name.length == 0) return nullptr;
    for (const auto& [seen, handler] : known) {
      // Both names are zero past their bytes, so the whole arrays compare.
      if (seen.length == name.length && std::memcmp(seen.text, name.text, sizeof name.text) == 0) return handler;
    }
    kxTextTagHandler* handler = handlerNamed(name.text);
    if (known.size() < kxKnownTagsMax) known.emplace_back(name, handler);
    return handler;
  }

  kxTagState documentState() const {
    return {nullptr, kxTextDocument_getFont(doc), kxTextDocument_getBgColor(doc), kxTextDocument_getFgColor(doc)};
  }
  kxTagState* top() const { return static_cast<kxTagState*>(kxStack_getTop(stack)); }

  // The run handed over as the pending text, and forgotten here.
  kxString* takeRun() {
    kxString_set(pending, run.c_str());
    run.clear();
    return pending;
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
    if (!kxStack_push(stack, &state)) kxOOP_release(state.item);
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
      kxStack_pop(stack);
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
      kxStack_pop(stack);
    }
  }
};

}  // namespace

bool kxTextDocumentParser_findHandler(const char* token, kxInt32 length, kxTextTagHandler** handler) {
  if (!token || !parsehandlers) return false;
  kxTagName name = tagName(token, length);
  kxTextTagHandler* found = name.length > 0 ? handlerNamed(name.text) : nullptr;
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
  kxOOP_release(parsehandlers);
  parsehandlers = nullptr;
}

bool kxTextDocumentParser::parse(kxClassRecord*, kxString* text, kxTextDocument* document) {
  if (!text || !document || kxString_isEmpty(text)) return false;
  kxMarkupParse parse{
      document, kxTextCursor_ctor(nullptr, true), kxHandlerStack_ctor(nullptr, true), kxString_ctor(nullptr, true), {}, {}};
  bool ready = parse.cursor && parse.stack && parse.pending;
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
  kxOOP_release(parse.stack);
  kxOOP_release(parse.pending);
  return ready;
}
