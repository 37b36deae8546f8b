#include "kxtext.h"

#include "kxCharElement.h"
#include "kxModuleClasses.h"
#include "kxTextDocument.h"
#include "kxTextCursor.h"
#include "kxTextDocumentParser.h"
#include "kxTextImageElement.h"

using kxtextClasses = kxClassList<kxBaseTextElement, kxTextDocumentParser, kxTextDocument, kxTextCursor, kxTextImageElement, kxCharElement>;

void kxtextClassInit() { kxModuleClasses_register(kxtextClasses{}); }

void kxtextClassFree() { kxModuleClasses_free(kxtextClasses{}); }

int kxtextMain() { return 1; }
