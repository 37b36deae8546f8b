#include "kxtext.h"

#include "kxCharElement.h"
#include "kxModuleClasses.h"
#include "kxTextDocument.h"
#include "kxTextCursor.h"
#include "kxTextDocumentParser.h"

using kxtextClasses = kxClassList<kxBaseTextElement, kxTextDocumentParser, kxTextDocument, kxTextCursor, kxCharElement>;

void kxtextClassInit() { kxModuleClasses_register(kxtextClasses{}); }

void kxtextClassFree() { kxModuleClasses_free(kxtextClasses{}); }

int kxtextMain() { return 1; }
