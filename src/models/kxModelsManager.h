// kxModelsManager: the registry and owner of an application's models. It keeps every model under
// a model id, knows the current model, owns the undo history and the default progress interface,
// and reads and writes all its models as one models data block: the models file, and the data of
// every undo snapshot. Managers are registered under instance names in a process-wide registry;
// the class functions serve the current instance.
//
// The models data block (integers big-endian): the block size (from its own first byte to the end
// of the last model's data), the magic "tmqz06090827" as a kxString object, the model count, then
// per model in ascending byte order of the ids: the id as a kxString object, the data size and
// the model written by the object stream (a ghost model: its kept bytes). The current model's id
// (empty for none) follows as a kxString object outside the counted span.
//
// Ids of a block that no model of the manager carries become kxGhostModels, written back
// unchanged. Opening a file or an undo snapshot reads it into a staging manager first: the models
// are replaced only when the whole block reads.
#pragma once

#include "kxObject.h"

struct kxDataStream;
struct kxModel;
struct kxModelNode;
struct kxModelsInstanceMap;
struct kxModelsMap;
struct kxProgressInterface;
struct kxPtrArray;
struct kxReference;
struct kxReferenceArray;
struct kxUndoRedoManager;
class kxModelsMemory;

#define kxModelsManager_METHODS(X, C)                                                                  \
  X(C, OVERRIDE, create)                                                                               \
  X(C, OVERRIDE, destroy)                                                                              \
  /* The models data block at the stream's position. */                                                \
  X(C, OVERRIDE, read)                                                                                 \
  X(C, OVERRIDE, write)                                                                                \
  /* The model of that id (whatever its class) when there is one; otherwise a new model of the         \
     class, which must derive from kxModel, registered under the id. Null for an unknown or            \
     unfit class. The manager owns the model. */                                                       \
  X(C, NEW, kxModel*, registerModelClass, const char* className, const char* modelId)                  \
  /* Releases every model; the current model becomes null. */                                          \
  X(C, NEW, void, freeModelObjects)                                                                    \
  /* Null for an id that is not registered and for a ghost model. */                                   \
  X(C, NEW, kxModel*, getModel, const char* modelId)                                                   \
  X(C, NEW, kxModel*, getCurrentModel)                                                                 \
  /* False while the current-model lock is set. */                                                     \
  X(C, NEW, bool, setCurrentModel, kxModel* model)                                                     \
  X(C, NEW, bool, setCurrentModelById, const char* modelId)                                            \
  /* Empties out, then appends every model in id order, ghosts included. */                            \
  X(C, NEW, void, getModelList, kxPtrArray* out)                                                       \
  X(C, NEW, void, loop)                                                                                \
  /* Empties every model and drops the ghost models; the history stays. */                             \
  X(C, NEW, void, emptyAllModels)                                                                      \
  X(C, NEW, kxModelNode*, findObjectByUniqueId, kxUid uid)                                             \
  /* The application's interface (not referenced; null returns to the default). */                     \
  X(C, NEW, void, setProgressInterface, kxProgressInterface* progress)                                 \
  X(C, NEW, kxProgressInterface*, getProgressInterface)                                                \
  /* Answers the previous flag. */                                                                     \
  X(C, NEW, kxUInt8, setProgressInterfaceEnabled, kxUInt8 enabled)                                     \
  X(C, NEW, void, undo, kxInt32 index)                                                                 \
  X(C, NEW, void, redo, kxInt32 index)                                                                 \
  /* Snapshots the models before a change named name. */                                               \
  X(C, NEW, void, storeForUndo, const char* name)                                                      \
  X(C, NEW, kxUInt8, getUndoRedoEnabled)                                                               \
  X(C, NEW, void, setUndoRedoEnabled, kxUInt8 enabled)                                                 \
  /* Always null: the history is reached through the manager's own operations. */                      \
  X(C, NEW, kxUndoRedoManager*, getUndoRedoManager)                                                    \
  /* The manager's own file name string; callers do not release it. */                                 \
  X(C, NEW, kxString*, getCurrentFileName)                                                             \
  X(C, NEW, void, setCurrentFileName, kxString* name)                                                  \
  X(C, NEW, void, resetDbState)                                                                        \
  X(C, NEW, kxUInt8, dbChanged)                                                                        \
  /* The change a snapshot was stored for did not happen. */                                           \
  X(C, NEW, void, cancelUndoStore)                                                                     \
  /* Replaces the models by those of the file; false, with models, history and file name as they       \
     were, when it cannot be read. */                                                                  \
  X(C, NEW, bool, open, const char* path)                                                              \
  X(C, NEW, bool, save)                                                                                \
  /* Writes the models to path through a file beside it renamed over it; false, with the old file      \
     and the file name as they were, when that fails. */                                               \
  X(C, NEW, bool, saveAs, const char* path)                                                            \
  X(C, NEW, void, clearAll)                                                                            \
  X(C, NEW, void, propagateWritePathChanged, kxString* directory)                                      \
  /* Fills out with the objects of the model of that class (or its subclasses); true when any. */      \
  X(C, NEW, bool, getModelObjects, const char* modelId, const char* className, kxUInt8 withSubclasses, \
    kxReferenceArray* out)                                                                             \
  /* A new manager: registered under the name and made current when the name is new, otherwise a       \
     copy of the registered one's model classes and ids that the caller owns. */                       \
  X(C, CLASS_FN, kxModelsManager*, newInstance, const char* name)                                      \
  /* The current instance; on an empty registry first makes "kxmodelsmanager_0". */                    \
  X(C, CLASS_FN, kxModelsManager*, getCurrentInstance)                                                 \
  /* Answers the previous current instance. */                                                         \
  X(C, CLASS_FN, kxModelsManager*, setCurrentInstance, kxModelsManager* manager)                       \
  /* The six below forward to the current instance; null or false without one. */                      \
  X(C, CLASS_FN, kxModel*, registerNodeModelClassImpl, const char* className, const char* modelId)     \
  X(C, CLASS_FN, kxModel*, getModelImpl, const char* modelId)                                          \
  X(C, CLASS_FN, kxModel*, getCurrentModelImpl)                                                        \
  X(C, CLASS_FN, bool, setCurrentModelImpl, kxModel* model)                                            \
  X(C, CLASS_FN, bool, setCurrentModelByIdImpl, const char* modelId)                                   \
  X(C, CLASS_FN, bool, getModelListImpl, kxPtrArray* out)                                              \
  /* Sets the lock shared by every manager; answers the previous value. */                             \
  X(C, CLASS_FN, kxUInt8, setCurrentModelLocked, kxUInt8 locked)                                       \
  X(C, CLASS_HOOK, classInit)                                                                          \
  X(C, CLASS_HOOK, classDestroy)                                                                       \
  /* (changed): the models were changed or saved. */                                                   \
  X(C, SIGNAL, "sigStateChanged", kxUInt8)                                                             \
  /* Around a write and a read of the models. */                                                       \
  X(C, SIGNAL, "sigBeginWriting")                                                                      \
  X(C, SIGNAL, "sigEndWriting")                                                                        \
  X(C, SIGNAL, "sigBeginReading")                                                                      \
  X(C, SIGNAL, "sigEndReading")                                                                        \
  /* (model). */                                                                                       \
  X(C, SIGNAL, "sigNewModelAdded", kxModel*)                                                           \
  /* (model; null for none). */                                                                        \
  X(C, SIGNAL, "sigCurrentModelChanged", kxModel*)                                                     \
  X(C, SIGNAL, "sigBeginEmptyAllModels")                                                               \
  /* (file name). */                                                                                   \
  X(C, SIGNAL, "sigCurFileNameChanged", kxString*)

#define kxModelsManager_FIELDS(X, C)                                                         \
  X(C, OWN, kxUndoRedoManager, undoRedo)                                                     \
  X(C, OWN, kxModelsMap, models)                                                             \
  /* Holds the root node "kxRootNode", made after the parts of this list. */                 \
  X(C, OWN, kxReference, rootNode)                                                           \
  X(C, OWN, kxProgressInterface, defaultProgress)                                            \
  X(C, OWN, kxString, fileName)                                                              \
  X(C, OWN, kxString, instanceName)                                                          \
  /* The current model id a read named when it was a ghost's: written back while no model is \
     current, so that a file passes through unchanged. */                                    \
  X(C, OWN, kxString, ghostCurrentId)                                                        \
  X(C, LINK, kxModel, currentModel)                                                          \
  X(C, LINK, kxProgressInterface, appProgress)
struct kxModelsManager : kxObject {
  KX_MEMBERS(kxModelsManager, kxObject)
  KX_FIELDS(kxModelsManager)
  kxUInt8 progressEnabled;
  kxUInt8 undoRedoEnabled;
  kxUInt8 changed;
  // The length of the last block written: the next write makes room for about as much at once.
  kxInt64 lastBlockSize;
};
KX_CLASS(kxModelsManager)

// Writes the manager's models data block into memory (cut to its length); false when a write
// fails.
bool kxModelsManager_writeBlock(kxModelsManager* manager, kxModelsMemory* memory);
// Reads a models data block from the stream into a staging manager with the same model classes
// and ids; only when that succeeds is the history flushed (when asked), are the models emptied and
// the block read into them. During the reads the working directory is the directory part of
// `where` (when given). False, with the models and history untouched, when the block does not read.
bool kxModelsManager_replaceFromBlock(kxModelsManager* manager, kxDataStream* stream, kxString* where,
                                      bool flushHistory);
