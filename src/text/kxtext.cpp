/*
 * Gathers the rich-text module's twelve classes into one list type, so that setup and teardown
 * pass the same classes in the same order; the main entry does no work.
 */
#include "kxtext.h"

#include "kxCharElement.h"
#include "kxDocumentColorTable.h"
#include "kxDocumentFontTable.h"
#include "kxModuleClasses.h"
#include "kxTextCursor.h"
#include "kxTextDocument.h"
#include "kxTextDocumentParser.h"
#include "kxTextFrame.h"
#include "kxTextImageElement.h"
#include "kxTextParagraph.h"
#include "kxTextSnippet.h"
#include "kxTextTagHandler.h"

using kxtextClasses = kxModuleClassList<kxBaseTextElement, kxTextDocumentParser, kxTextDocument, kxDocumentColorTable,
                                  kxDocumentFontTable, kxTextSnippet, kxTextParagraph, kxTextTagHandler, kxTextCursor,
                                  kxTextImageElement, kxTextFrame, kxCharElement>;

void kxtextClassInit() { kxModuleClasses_register(kxtextClasses{}); }

void kxtextClassFree() { kxModuleClasses_free(kxtextClasses{}); }

int kxtextMain() { return 1; }
