#include "kxMessageBox.h"

#include <algorithm>
#include <string>
#include <vector>

#include "kxBaseDecorator.h"
#include "kxControls.h"
#include "kxFont.h"
#include "kxGuiLink.h"
#include "kxHBoxLayout.h"
#include "kxImage.h"
#include "kxLabel.h"
#include "kxPicture.h"
#include "kxPushButton.h"
#include "kxScrollBar.h"
#include "kxScrollWidget.h"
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
  KX_CONNECT(button, "click", self, slotHandleButton);
}

// The picture gets its own image of the kind from the box's decorator, if any.
void showIcon(kxMessageBox* self, kxPicture* picture, kxInt32 kind) {
  const char* name = kxMessageBox_imageName(kind);
  kxBaseDecorator* decorator = kxWidget_getDecorator(self);
  if (!name || !decorator) return;
  if (kxImage* image = kxBaseDecorator_getImage(decorator, name)) kxPicture_setImage(picture, image);
}

// A label is this much wider than its text.
constexpr kxInt32 kLabelPadding = 4;

// The longest start of text[from, from + most) no wider than width in font; at least 1.
size_t longestFit(const std::string& text, size_t from, size_t most, kxFont* font, kxInt32 width) {
  kxString* probe = kxString_ctor(nullptr, true);
  auto fits = [&](size_t n) {
    kxString_set(probe, text.substr(from, n).c_str());
    return kxFont_calcTextWidth(font, probe) <= width;
  };
  // Doubling finds a length too long, halving the last one that fits: a long text is measured
  // a line's worth at a time, not to its end.
  size_t good = 1, bad = most + 1;
  for (size_t n = 2; n <= most; n *= 2) {
    if (!fits(n)) {
      bad = n;
      break;
    }
    good = n;
  }
  if (bad == most + 1 && good < most) {
    if (fits(most))
      good = most;
    else
      bad = most;
  }
  while (bad - good > 1) {
    size_t middle = good + (bad - good) / 2;
    (fits(middle) ? good : bad) = middle;
  }
  kxOOP_release(probe);
  return good;
}

// A path may break after a slash that ends a folder's name, not after the one that starts it.
bool afterFolder(const std::string& text, size_t from, size_t at) {
  return text[at - 1] == '/' && at - 1 > from && text[at - 2] != ' ' && text[at - 2] != '/';
}

// The text in lines no wider than width: broken at its line ends, and where a line runs out
// after a space (dropped) or a slash (kept: paths break between their folders); a word longer
// than a line is broken where the line ends.
std::vector<std::string> wrapLines(const std::string& text, kxFont* font, kxInt32 width) {
  std::vector<std::string> lines;
  size_t at = 0;
  for (;;) {
    size_t stop = std::min(text.find('\n', at), text.size());
    if (at == stop) lines.emplace_back();
    while (at < stop) {
      size_t cut = at + longestFit(text, at, stop - at, font, width);
      if (cut < stop) {
        size_t space = cut;
        while (space > at && text[space] != ' ' && !afterFolder(text, at, space)) --space;
        if (space > at) cut = space;
      }
      size_t end = cut;
      while (end > at && text[end - 1] == ' ') --end;
      lines.push_back(text.substr(at, end - at));
      at = cut;
      while (at < stop && text[at] == ' ') ++at;
    }
    if (stop == text.size()) return lines;
    at = stop + 1;
  }
}

// A widget showing the lines one under the other, each in a label. The layout is filled before
// it is given to the widget, which then adopts all the labels in one pass rather than one pass
// per label added.
kxWidget* linesWidget(const std::vector<std::string>& lines) {
  kxVBoxLayout* layout = kxVBoxLayout_ctor(nullptr, true);
  kxLayout_setMargin(layout, 0);
  kxLayout_setSpacing(layout, 0);
  for (const std::string& line : lines) {
    kxLabel* label = kxLabel_ctor(nullptr, true);
    kxLabel_setText(label, kxString_newString(line.c_str()));
    kxLayout_addWidget(layout, label);
  }
  kxWidget* column = kxWidget_ctor(nullptr, true);
  kxWidget_setLayout(column, layout);
  return column;
}

// The text widget of the message row (after the picture) gives way to another.
void replaceText(kxHBoxLayout* message, kxWidget* text) {
  kxOOP_release(kxLayout_removeElementAt(message, 1));
  kxLayout_addWidget(message, text);
}

// The box stands in its parent, else in the main window: it may take that widget's content
// area; nothing without either.
kxSize roomOf(kxWidget* parent) {
  kxWidget* holder = parent ? parent : kxGuiLink_getMainWidget();
  if (!holder) return {0, 0};
  kxRect content = kxWidget_getContentRect(holder);
  return {content.w, content.h};
}

// The size the box takes once fitted to its content; the box keeps its own.
kxSize fittedSize(kxMessageBox* self) {
  kxSize own = kxWidget_getSize(self);
  kxWidget_resizeToContent(self);
  kxSize fitted = kxWidget_getSize(self);
  kxWidget_setSize(self, own);
  return fitted;
}

// How much wider (wide) or taller the fitted box is than the text widget in it, measured with
// the widget held at a known extent, as large as the room: a text too long for any window could
// pass the largest extent a widget takes.
kxInt32 aroundText(kxMessageBox* self, kxWidget* text, kxInt32 extent, bool wide) {
  kxSize before = kxWidget_getMinimumSize(text), held = before;
  (wide ? held.w : held.h) = extent;
  kxWidget_setMinimumSize(text, held);
  kxSize fitted = fittedSize(self);
  kxWidget_setMinimumSize(text, before);
  return (wide ? fitted.w : fitted.h) - extent;
}

// A text with line ends, or too wide for the room, shows in lines that keep the box inside it;
// lines too many for the room's height scroll, the room's height less the rest of the box high.
void fitText(kxMessageBox* self, kxHBoxLayout* message, kxLabel* label, kxString* text, kxSize room) {
  kxFont* font = kxWidget_getFont(label);
  if (!text || !font || room.w <= 0 || room.h <= 0) return;
  const std::string whole = kxString_get(text);
  if (whole.find('\n') == std::string::npos && fittedSize(self).w <= room.w) return;
  kxInt32 width = room.w - aroundText(self, label, room.w, true) - kLabelPadding;
  kxWidget* column = linesWidget(wrapLines(whole, font, width));
  replaceText(message, column);
  if (fittedSize(self).h <= room.h) return;
  kxScrollWidget* scroll = kxScrollWidget_ctor(nullptr, true);
  kxInt32 bar = kxWidget_getPreferredSize(scroll->vBar).w;
  kxWidget* narrower = linesWidget(wrapLines(whole, font, width - bar));
  kxScrollWidget_setWidget(scroll, narrower);
  kxWidget_setMinimumWidth(scroll, kxWidget_getPreferredSize(narrower).w + bar);
  replaceText(message, scroll);
  kxInt32 high = room.h - aroundText(self, scroll, room.h, false);
  kxWidget_setMinimumHeight(scroll, std::max(high, kxFont_getHeight(font) + kLabelPadding));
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
  fitText(self, message, label, text, roomOf(parent));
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
