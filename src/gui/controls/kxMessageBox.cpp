#include "kxMessageBox.h"

#include "kxBaseDecorator.h"
#include "kxControls.h"
#include "kxHBoxLayout.h"
#include "kxImage.h"
#include "kxLabel.h"
#include "kxPicture.h"
#include "kxPushButton.h"
#include "kxString.h"
#include "kxVBoxLayout.h"
#include "kxi18n.h"

KX_DEFINE_CLASS(kxMessageBox)

namespace {

constexpr const char* kIdProperty = "_msgboxid";

struct ButtonSpec {
  kxInt32 bit;
  const char* label;
};
constexpr ButtonSpec kButtons[] = {{kxMessageBoxButton_Ok, "Ok"},
                                   {kxMessageBoxButton_Yes, "Yes"},
                                   {kxMessageBoxButton_No, "No"},
                                   {kxMessageBoxButton_Cancel, "Cancel"},
                                   {kxMessageBoxButton_Close, "Close"}};

void addButton(kxMessageBox* self, kxLayout* row, const ButtonSpec& spec) {
  kxPushButton* button = kxPushButton_ctor(nullptr, true);
  kxBaseButton_setText(button, kxString_newString(kxi18n_translate(spec.label)));
  kxLayout_addWidget(row, button);
  kxWidget_setSizeFlagW(button, 1);
  kxControls_setProperty<kxIntPropertyType>(button, kIdProperty, "kxInt", &spec.bit);
  kxSigSlot_connect(button, "click", self, "slotHandleButton", kxVT(self)->slotHandleButton);
}

// The picture gets its own image of the kind from the box's decorator, if any.
void showIcon(kxMessageBox* self, kxPicture* picture, kxInt32 kind) {
  const char* name = kxMessageBox_imageName(kind);
  kxBaseDecorator* decorator = kxWidget_getDecorator(self);
  if (!name || !decorator) return;
  if (kxImage* image = kxBaseDecorator_getImage(decorator, name)) kxPicture_setImage(picture, image);
}

kxInt32 run(kxWidget* parent, kxInt32 kind, kxString* title, kxString* text, kxInt32 buttons) {
  kxMessageBox* box = kxMessageBox_ctor(nullptr, true);
  if (!box) return 0;
  kxMessageBox_init(box, parent, kind, title, text, buttons);
  kxWidget_resizeToContent(box);
  kxInt32 answer = kxDialog_exec(box);
  // The tree holds the box once exec placed it under the main window.
  if (kxTree* holder = kxTree_getParent(box)) {
    kxTree_deleteChild(holder, box);
  } else {
    kxOOP_release(box);
  }
  return answer;
}

}  // namespace

const char* kxMessageBox_imageName(kxInt32 kind) {
  switch (kind) {
    case kxMessageBoxKind_Question:
      return "kx_question";
    case kxMessageBoxKind_Information:
      return "kx_information";
    case kxMessageBoxKind_Warning:
      return "kx_warning";
    case kxMessageBoxKind_Critical:
      return "kx_critical";
    default:
      return nullptr;
  }
}

bool kxMessageBox::create(kxMessageBox* self) { return kxSuper<kxMessageBox>()->create(self); }

void kxMessageBox::destroy(kxMessageBox* self) { kxSuper<kxMessageBox>()->destroy(self); }

void kxMessageBox::init(kxMessageBox* self, kxWidget* parent, kxInt32 kind, kxString* title, kxString* text,
                        kxInt32 buttons) {
  kxWidget_setWidth(self, 280);
  if (title) kxWindow_setTitle(self, title);
  kxLabel* label = kxLabel_ctor(nullptr, true);
  if (text) kxLabel_setText(label, text);
  kxVBoxLayout* column = kxVBoxLayout_ctor(nullptr, true);
  kxHBoxLayout* message = kxHBoxLayout_ctor(nullptr, true);
  kxHBoxLayout* row = kxHBoxLayout_ctor(nullptr, true);
  kxWidget_setLayout(self, column);
  kxLayout_addElement(column, message);
  kxPicture* picture = kxPicture_ctor(nullptr, true);
  kxLayout_addWidget(message, picture);
  kxLayout_addWidget(message, label);
  kxLayout_addElement(column, row);
  showIcon(self, picture, kind);
  for (const ButtonSpec& spec : kButtons) {
    if (buttons & spec.bit) addButton(self, row, spec);
  }
  if (parent) kxTree_addChild(parent, self);
}

void kxMessageBox::slotHandleButton(kxMessageBox* self) {
  auto* button = kxOOP_cast<kxPushButton>(kxSigSlot_getSender(self));
  kxInt32 bit = 0;
  if (button && kxObject_getProperty(button, kIdProperty, "kxInt", &bit)) kxDialog_done(self, bit);
}

kxInt32 kxMessageBox::critical(kxClassRecord*, kxWidget* parent, kxString* title, kxString* text, kxInt32 buttons) {
  return run(parent, kxMessageBoxKind_Critical, title, text, buttons);
}

kxInt32 kxMessageBox::information(kxClassRecord*, kxWidget* parent, kxString* title, kxString* text, kxInt32 buttons) {
  return run(parent, kxMessageBoxKind_Information, title, text, buttons);
}

kxInt32 kxMessageBox::question(kxClassRecord*, kxWidget* parent, kxString* title, kxString* text, kxInt32 buttons) {
  return run(parent, kxMessageBoxKind_Question, title, text, buttons);
}

kxInt32 kxMessageBox::warning(kxClassRecord*, kxWidget* parent, kxString* title, kxString* text, kxInt32 buttons) {
  return run(parent, kxMessageBoxKind_Warning, title, text, buttons);
}
