// Snippets, paragraphs and frames, and the document's colour and font tables.
#include <vector>

#include "kxDocumentColorTable.h"
#include "kxDocumentFontTable.h"
#include "kxImage.h"
#include "kxTestText.h"
#include "kxTextCursor.h"
#include "kxTextFrame.h"
#include "kxTextImageElement.h"
#include "kxTextParagraph.h"
#include "kxTextSnippet.h"
#include "kxTextWordArray.h"

namespace {

using Structure = kxTextTest;

// Builds a standalone snippet holding text and, unless fg is null, a foreground colour.
kxTextSnippet* snippet(const char* text, kxByteColor* fg = nullptr) {
  kxTextSnippet* s = kxTextSnippet_ctor(nullptr, true);
  kxTextSnippet_setText(s, kxString_newString(text));
  kxTextSnippet_setFgColor(s, fg);
  return s;
}

// An in-order walk of the AVL tree collects each node's kxString key, left subtree first, so the
// keys come out in the tree's sorted order.
void keysInOrder(kxAvlTreeItem* item, std::vector<std::string>& out) {
  if (!item) return;
  keysInOrder(item->left, out);
  out.push_back(kxString_get(static_cast<kxString*>(item->data)));
  keysInOrder(item->right, out);
}

TEST_F(Structure, ColourTableKeepsNamesInOrderAndOverwritesInPlace) {
  std::vector<std::string> keys;
  keysInOrder(doc->colorTable->tree->root, keys);
  // A new document's colour table already holds these three names.
  EXPECT_EQ(keys, (std::vector<std::string>{"black", "red", "white"}));
  kxByteColor a{1, 2, 3, 4}, b{4, 3, 2, 1};
  kxByteColor* stored = kxTextDocument_addTableColor(doc, kxString_newString("mine"), &a);
  // Adding an existing name returns the entry already stored and overwrites its bytes with b's, so
  // red becomes 4 and the size stays 4.
  EXPECT_EQ(kxTextDocument_addTableColor(doc, kxString_newString("mine"), &b), stored);
  EXPECT_EQ(stored->r, 4);
  EXPECT_EQ(kxContainer_getSize(doc->colorTable), 4);
  // a sorts before b: a's red is 1 and b's is 4.
  EXPECT_LT(kxDocumentColorTable_value_compare_func(&a, &b), 0);
  EXPECT_EQ(kxTextDocument_getTableFont(doc, kxString_newString("kestrix")), kxTestFont());
  // Unlike the colour table, adding an existing font name replaces the entry and returns the new
  // font.
  EXPECT_EQ(kxTextDocument_addTableFont(doc, kxString_newString("kestrix"), kxTestFont("b")), kxTestFont("b"));
  EXPECT_EQ(kxTextDocument_getTableFont(doc, kxString_newString("kestrix")), kxTestFont("b"));
  EXPECT_EQ(kxTextDocument_getTableFont(doc, kxString_newString("none")), nullptr);
  kxDataStream* none = nullptr;
  EXPECT_TRUE(kxBaseClass_write(doc->colorTable, none)) << "never serialized: nothing to write";
  EXPECT_TRUE(kxBaseClass_write(doc->fontTable, none));
}

TEST_F(Structure, SnippetCloneOwnsItsCopies) {
  kxByteColor red{255, 0, 0, 255};
  kxTextSnippet* source = snippet("text", &red);
  kxTextSnippet_setFont(source, kxTestFont());
  // The clone's memory comes from the class's own allocator in its class record.
  kxBaseClass* memory = source->classRecord->classFunctions->newop();
  auto* copy = static_cast<kxTextSnippet*>(kxBaseClass_clone(source, memory));
  ASSERT_NE(copy, nullptr);
  // The copy holds its own colour and text objects, so clearing or changing the source's leaves
  // the copy as it was. The font pointer is shared.
  EXPECT_NE(kxTextSnippet_getFgColor(copy), kxTextSnippet_getFgColor(source));
  EXPECT_NE(kxTextSnippet_getText(copy), kxTextSnippet_getText(source));
  kxTextSnippet_setFgColor(source, nullptr);
  kxString_set(kxTextSnippet_getText(source), "changed");
  EXPECT_EQ(kxTextSnippet_getFgColor(copy)->r, 255);
  EXPECT_STREQ(kxString_get(kxTextSnippet_getText(copy)), "text");
  EXPECT_EQ(kxTextSnippet_getFont(copy), kxTestFont());
  // Setting null text leaves the existing text in place.
  kxTextSnippet_setText(copy, nullptr);
  EXPECT_STREQ(kxString_get(kxTextSnippet_getText(copy)), "text");
  kxOOP_release(copy);
  kxOOP_release(source);
}

TEST_F(Structure, FramesOwnTheirParagraphsUntilRemoved) {
  kxTextFrame* frame = kxTextFrame_ctor(nullptr, true);
  kxTextParagraph* first = kxTextFrame_getParagraph(frame, 0);
  ASSERT_NE(first, nullptr) << "a new frame holds one paragraph";
  EXPECT_EQ(kxTextParagraph_getParentFrame(first), frame);
  kxTextParagraph* kept = kxTextParagraph_ctor(nullptr, true);
  for (const char* text : {"a", "b", "c"}) kxTextParagraph_addTextSnippet(kept, snippet(text));
  kxTextFrame_addParagraph(frame, kept);
  // A null paragraph is not added: index 2 stays empty.
  kxTextFrame_addParagraph(frame, nullptr);
  EXPECT_EQ(kxTextFrame_getParagraph(frame, 1), kept);
  EXPECT_EQ(kxTextFrame_getParagraph(frame, 2), nullptr);
  kxTextFrame_removeParagraph(frame, kept);
  EXPECT_EQ(kxTextFrame_getParagraph(frame, 1), nullptr);
  kxOOP_release(frame);
  // Releasing the frame after the removal leaves the paragraph and its three snippets alive.
  EXPECT_EQ(kxTextParagraph_countSnippets(kept), 3) << "a removed paragraph outlives its frame";
  kxOOP_release(kept);
}

TEST_F(Structure, WordArrayHoldsWordsInPlace) {
  kxTextWordArray* words = kxTextWordArray_ctor(nullptr, true);
  kxPtrArray* word = kxPtrArray_ctor(nullptr, true);
  kxArray_pushBack(word, doc);
  // The same word is pushed twice, giving two entries.
  kxArray_pushBack(words, word);
  kxArray_pushBack(words, word);
  ASSERT_EQ(kxContainer_getSize(words), 2);
  auto* stored = static_cast<kxPtrArray*>(kxArray_getAt(words, 1));
  // The array stores its own copy of each word, a different pointer with the same contents, which
  // the compare function calls equal.
  EXPECT_NE(stored, word);
  EXPECT_EQ(kxArray_getAt(stored, 0), doc);
  EXPECT_EQ(kxTextWordArray_compare_func(stored, word), 0);
  kxOOP_release(word);
  kxOOP_release(words);
}

TEST_F(Structure, CursorInsertsParagraphsAndImages) {
  // The elements are a, b and the end element, and the cursor sits between a and b.
  setText("ab");
  kxTextCursor* cursor = kxTextCursor_ctor(nullptr, true);
  kxTextCursor_setDocument(cursor, doc);
  kxTextCursor_moveTo(cursor, 1);
  kxTextParagraph* paragraph = kxTextParagraph_ctor(nullptr, true);
  kxByteColor blue{0, 0, 255, 255};
  // The empty snippet adds no element, so only X and Y go in, and the cursor moves past them to 3.
  for (kxTextSnippet* s : {snippet("X", &blue), snippet(""), snippet("Y")})
    kxTextParagraph_addTextSnippet(paragraph, s);
  kxTextCursor_insertParagraph(cursor, paragraph);
  kxOOP_release(paragraph);
  EXPECT_EQ(shown(), "aXYb");
  EXPECT_EQ(kxTextCursor_getPosition(cursor), 3);
  EXPECT_EQ(at(1)->fgColor->b, 255);
  EXPECT_EQ(at(2)->fgColor->b, 0) << "a snippet without a colour takes the element at the position's";
  kxTextCursor_insertImage(cursor, nullptr);
  // A null image inserts nothing: a, X, Y, b and the end element remain.
  EXPECT_EQ(kxTextDocument_count(doc), 5);
  kxImage* image = kxImage_loadImage("missing-file.png");
  EXPECT_EQ(image, nullptr);
  kxTextCursor_setSelectionStart(cursor, 1);
  kxTextCursor_setSelectionEnd(cursor, 3);
  kxImage* picture = kxImage_ctor(nullptr, true);
  kxTextCursor_insertImage(cursor, picture);
  // The selection from 1 to 3 covers X and Y. Two elements out and one image in gives 5 - 2 + 1 =
  // 4, with the cursor just after the image.
  EXPECT_EQ(kxTextDocument_count(doc), 4) << "the image replaces the selection";
  EXPECT_NE(kxOOP_cast<kxTextImageElement>(kxTextDocument_elementAt(doc, 1)), nullptr);
  EXPECT_EQ(kxTextCursor_getPosition(cursor), 2);
  // The test expects the picture's reference count to still be 1 after the insert.
  EXPECT_EQ(kxBaseClass_getRefCount(picture), 1u);
  kxOOP_release(cursor);
}

}  // namespace
