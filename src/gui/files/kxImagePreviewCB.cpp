/*
 * Shows a preview of the selected image inside the file dialog. getPreviewWidget builds a column
 * with a self-scaling picture above a size line the first time it is called, and returns that same
 * widget on every later call. slotFileSelectionChanged loads the first regular file in the
 * selection and hands the image to the picture, and getHandledFileExtesions takes its list from
 * the image loader.
 */
#include "kxImagePreviewCB.h"

#include "kxImage.h"
#include "kxImageLoader.h"
#include "kxLabel.h"
#include "kxPicture.h"
#include "kxString.h"
#include "kxStringArray.h"
#include "kxVBoxLayout.h"

KX_DEFINE_CLASS(kxImagePreviewCB)

kxWidget* kxImagePreviewCB::getPreviewWidget(kxImagePreviewCB* self) {
  // The widget is built only once; the picture and label fields are set in the same pass.
  if (self->widget) return self->widget;
  self->widget = kxWidget_ctor(nullptr, true);
  kxVBoxLayout* column = kxVBoxLayout_ctor(nullptr, true);
  kxLayout_setMargin(column, 0);
  kxWidget_setLayout(self->widget, column);
  self->picture = kxPicture_ctor(nullptr, true);
  kxPicture_setAutoResizeImage(self->picture, true);
  self->label = kxLabel_ctor(nullptr, true);
  kxWidget_setSizeFlagH(self->label, 1);
  kxLayout_addWidget(column, self->picture);
  kxLayout_addWidget(column, self->label);
  return self->widget;
}

void kxImagePreviewCB::slotFileSelectionChanged(kxImagePreviewCB* self, kxStringArray* paths) {
  // Selection changes that arrive before the widget exists are ignored, because picture and label
  // are still null then.
  const char* path = self->widget ? kxOpenFileDialogCB_firstRegularFile(paths) : nullptr;
  kxImage* image = path ? kxImage_loadImage(path) : nullptr;
  if (!image) return;
  kxPicture_setImage(self->picture, image);  // the picture's from now on
  kxLabel_setText(self->label,
                  kxString_newStringF("w: %d px, h: %d px, depth: %d", kxImage_getWidth(image),
                                      kxImage_getHeight(image), static_cast<int>(kxImage_getDepth(image))));
}

void kxImagePreviewCB::getHandledFileExtesions(kxImagePreviewCB*, kxStringArray* list) {
  // A null list is skipped; otherwise the loader appends its extensions.
  if (list) kxImageLoader_getHandledFileExtesions(list);
}
