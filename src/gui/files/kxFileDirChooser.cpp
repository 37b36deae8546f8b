/*
 * Builds a path field with a browse button beside it and turns either one into "sigChoosed".
 * create lays the line edit and the tool button out in a row with no margin, then wires the
 * field's "endEdit" to slotPathEdited and the button's "click" to slotClicked. slotClicked opens
 * the file dialog in the user's home folder and picks the file or folder entry point by type; only
 * an accepted choice writes the field and emits. getPath and setPath go straight to the line edit,
 * so the field is the one place the path is kept.
 */
#include "kxFileDirChooser.h"

#include "kxBaseDecorator.h"
#include "kxGuiApplication.h"
#include "kxHBoxLayout.h"
#include "kxImage.h"
#include "kxLineEdit.h"
#include "kxMainWindow.h"
#include "kxOpenFileDialog.h"
#include "kxString.h"
#include "kxToolButton.h"
#include "kxos.h"

KX_DEFINE_CLASS(kxFileDirChooser)

bool kxFileDirChooser::create(kxFileDirChooser* self) {
  if (!kxFields_create(self)) return false;
  self->type = kxFileDirChooserType_File;
  self->lineEdit = kxLineEdit_ctor(nullptr, true);
  self->browseButton = kxToolButton_ctor(nullptr, true);
  kxWidget_setSizeFlagW(self->browseButton, 1);
  kxBaseDecorator* decorator = kxWidget_getDecorator(self);
  kxImage* folder = decorator ? kxBaseDecorator_getImage(decorator, "kx_dir") : nullptr;
  kxBaseButton_setImage(self->browseButton, folder);
  if (folder && kxBaseClass_getRefCount(folder) == 0) kxOOP_release(folder);
  KX_CONNECT(self->lineEdit, "endEdit", self, slotPathEdited);
  KX_CONNECT(self->browseButton, "click", self, slotClicked);
  kxHBoxLayout* row = kxHBoxLayout_ctor(nullptr, true);
  kxLayout_setMargin(row, 0);
  kxWidget_setLayout(self, row);
  kxLayout_addWidget(row, self->lineEdit);
  kxLayout_addWidget(row, self->browseButton);
  // The layout and connections are set up first, but create still fails when either child could
  // not be built.
  return self->lineEdit && self->browseButton;
}

void kxFileDirChooser::setType(kxFileDirChooser* self, kxUInt8 type) { self->type = type; }

kxUInt8 kxFileDirChooser::getType(kxFileDirChooser* self) { return self->type; }

kxString* kxFileDirChooser::getPath(kxFileDirChooser* self) { return kxLineEdit_getText(self->lineEdit); }

void kxFileDirChooser::setPath(kxFileDirChooser* self, kxString* path) { kxLineEdit_setText(self->lineEdit, path); }

void kxFileDirChooser::slotPathEdited(kxFileDirChooser* self) { kxSigSlot_emit<"sigChoosed">(self); }

void kxFileDirChooser::slotClicked(kxFileDirChooser* self) {
  // Only the two known types open a dialog; any other value leaves the click without effect.
  if (self->type != kxFileDirChooserType_File && self->type != kxFileDirChooserType_Directory) return;
  char home[kxOS_FullPathSize + 2] = "";
  kxOS_getUserDirectory(home);
  kxString* directory = kxString_ctor(nullptr, true);
  kxString_set(directory, home);
  // result must start empty because the folder entry point appends the chosen path to it instead
  // of replacing it.
  kxString* result = kxString_ctor(nullptr, true);
  kxWidget* parent = kxGuiApplication_getMainWindow();
  bool chosen = self->type == kxFileDirChooserType_File
                    ? kxOpenFileDialog_getOpenFileName(parent, kxString_newString("Choose file"), directory,
                                                       kxString_newString("All files (*.*)"), result, 1)
                    : kxOpenFileDialog_getDirectory(parent, kxString_newString("Choose directory"), directory, result);
  // A cancelled dialog leaves the field as it was and emits nothing.
  if (chosen) {
    kxLineEdit_setText(self->lineEdit, result);
    kxSigSlot_emit<"sigChoosed">(self);
  }
  // Both temporaries are released whether or not a choice was made.
  kxOOP_release(result);
  kxOOP_release(directory);
}
