/*
 * Module entry points for kxutils: init registers the listed classes in list order, free
 * unregisters the same list, and main has no start-up work.
 */
#include "kxutils.h"

#include "kxCompressDecompress.h"
#include "kxCountDown.h"
#include "kxFPSCounter.h"
#include "kxFileEdit.h"
#include "kxGridFileReader.h"
#include "kxGridFileWriter.h"
#include "kxJSON.h"
#include "kxModuleClasses.h"
#include "kxParser.h"
#include "kxProfiler.h"
#include "kxSettings.h"

namespace {

// The module's classes in registration order.
using kxutilsClasses = kxModuleClassList<kxParser, kxGridFileReader, kxFileEdit, kxCountDown, kxProfiler, kxGridFileWriter,
                                   kxSettings, kxCompressDecompress, kxJSON, kxFPSCounter>;

}  // namespace

// The list is passed as an empty value, so the register and free helpers take the classes from its
// type alone.
void kxutilsClassInit() { kxModuleClasses_register(kxutilsClasses{}); }

void kxutilsClassFree() { kxModuleClasses_free(kxutilsClasses{}); }

bool kxutilsMain() { return true; }
