/*
 * Builds the appearance page: a heading label over a 2 x 2 grid whose rows pair a label with a
 * combo box, one for colour schemes and one for decorators. Each shown row is filled from its list
 * function and preselected from the application's current palette or decorator. Only after that is
 * it connected, so a later pick reaches a slot that applies the choice to the application at once.
 */
#include "kxPkgThemeDecoratorPage.h"

#include <string>

#include "kxBaseDecorator.h"
#include "kxComboBox.h"
#include "kxGridLayout.h"
#include "kxGuiApplication.h"
#include "kxLabel.h"
#include "kxPalette.h"
#include "kxPkgFormat.h"
#include "kxString.h"
#include "kxStringArray.h"

KX_DEFINE_CLASS(kxPkgThemeDecoratorPage)

namespace {

// One row of the page: what it lists and what is current.
struct kxPkgAppearanceRow {
  kxLabel* label;
  kxComboBox* combo;
  bool (*list)(kxStringArray*);
  // The palette or decorator now in use; null skips the preselection.
  kxBaseClass* current;
  // Its answer is used directly as the combo index, so it must number entries as the list function
  // orders them.
  kxInt32 (*indexOf)(const char*);
};

// A null field counts as Default too, so a missing package hides both rows.
bool isDefault(kxString* field) { return !field || std::string(kxString_get(field)) == "Default"; }

// True when the row is shown and filled, its current entry selected: the choice is connected
// only then, so making the page changes nothing.
bool fillRow(kxString* field, const kxPkgAppearanceRow& row) {
  if (isDefault(field)) {
    kxWidget_setVisible(row.label, false);
    kxWidget_setVisible(row.combo, false);
    return false;
  }
  // Also false when the name array cannot be made; the row then stays shown, empty and
  // unconnected.
  kxStringArray* names = kxStringArray_ctor(nullptr, true);
  if (!names) return false;
  row.list(names);
  for (kxInt32 i = 0; i < kxContainer_getSize(names); ++i) {
    kxComboBox_addElement(row.combo, static_cast<kxString*>(kxArray_getAt(names, i)), nullptr, nullptr);
  }
  kxOOP_release(names);
  if (row.current) {
    const kxInt32 index = row.indexOf(kxString_get(kxObject_getName(static_cast<kxObject*>(row.current))));
    // -1 means the current name is not listed, and no index is set.
    if (index != -1) kxComboBox_setCurrentIndex(row.combo, index);
  }
  return true;
}

bool schemeList(kxStringArray* names) { return kxPalette_getColorSchemeList(names); }
kxInt32 schemeIndex(const char* name) { return kxPalette_getColorSchemeIndex(name); }
bool decoratorList(kxStringArray* names) { return kxBaseDecorator_getDecoratorList(names); }
kxInt32 decoratorIndex(const char* name) { return kxBaseDecorator_getDecoratorIndex(name); }

// Returns null, releasing the panel, when the panel or its layout cannot be made; create checks
// first that all four cell widgets exist.
kxWidget* makeGrid(kxPkgThemeDecoratorPage* self) {
  kxWidget* panel = kxWidget_ctor(nullptr, true);
  kxGridLayout* grid = panel ? kxGridLayout_ctor(nullptr, true) : nullptr;
  if (!grid) {
    kxOOP_release(panel);
    return nullptr;
  }
  kxLayout_setMargin(grid, 0);
  kxWidget_setLayout(panel, grid);
  // Row 0 holds the scheme label and combo, row 1 the decorator's; every cell gets a fixed
  // horizontal size.
  kxWidget* cells[2][2] = {{self->schemeLabel, self->schemeCombo}, {self->decoratorLabel, self->decoratorCombo}};
  for (kxInt32 r = 0; r < 2; ++r) {
    for (kxInt32 c = 0; c < 2; ++c) {
      kxWidget_setSizeFlagH(cells[r][c], kxSizeFlag_Fixed);
      kxGridLayout_addCellWidget(grid, cells[r][c], r, c, 0, 0);
    }
  }
  return panel;
}

}  // namespace

bool kxPkgThemeDecoratorPage::create(kxPkgThemeDecoratorPage* self) {
  if (!kxFields_create(self)) return false;
  self->appearanceLabel = kxLabel_ctor(nullptr, true);
  self->schemeLabel = kxLabel_ctor(nullptr, true);
  self->decoratorLabel = kxLabel_ctor(nullptr, true);
  self->schemeCombo = kxComboBox_ctor(nullptr, true);
  self->decoratorCombo = kxComboBox_ctor(nullptr, true);
  // The grid is built only when all four row widgets exist; a missing one, or a missing heading,
  // fails create.
  kxWidget* grid = self->schemeLabel && self->decoratorLabel && self->schemeCombo && self->decoratorCombo
                       ? makeGrid(self)
                       : nullptr;
  if (!self->appearanceLabel || !grid) return false;
  kxPkgBasePage_addWidget(self, self->appearanceLabel);
  kxPkgFormat* package = kxPkgBasePage_package();
  // A null package passes null fields, which isDefault treats as Default, hiding that row.
  if (fillRow(package ? package->colorScheme : nullptr,
              {self->schemeLabel, self->schemeCombo, &schemeList, kxGuiApplication_getPalette(), &schemeIndex})) {
    // Connected only after fillRow set the current entry, so that preselection never reaches the
    // slot.
    KX_CONNECT(self->schemeCombo, "currentIndexChanged", self, slotSchemeCurrentIndexChanged);
  }
  if (fillRow(package ? package->decorator : nullptr, {self->decoratorLabel, self->decoratorCombo, &decoratorList,
                                                       kxGuiApplication_getDecorator(), &decoratorIndex})) {
    KX_CONNECT(self->decoratorCombo, "currentIndexChanged", self, slotDecoratorCurrentIndexChanged);
  }
  kxPkgBasePage_addWidget(self, grid);
  // Sets the title and label texts now, before any locale change arrives.
  kxPkgThemeDecoratorPage::localeChanged(self);
  return true;
}

void kxPkgThemeDecoratorPage::destroy(kxPkgThemeDecoratorPage* self) { kxSuper<kxPkgThemeDecoratorPage>()->destroy(self); }

void kxPkgThemeDecoratorPage::localeChanged(kxPkgThemeDecoratorPage* self) {
  kxSuper<kxPkgThemeDecoratorPage>()->localeChanged(self);
  kxPkgBasePage_setTitle(self, kxPkgBasePage_productText("Choose %s appearance"));
  // The title is set even when create failed before making the heading; the label texts need the
  // widgets.
  if (!self->appearanceLabel) return;
  kxLabel_setText(self->appearanceLabel, kxPkgBasePage_productText("This is the appearance %s will use"));
  kxLabel_setText(self->schemeLabel, kxPkgBasePage_tr("Choose a theme"));
  kxLabel_setText(self->decoratorLabel, kxPkgBasePage_tr("Choose a decorator"));
}

void kxPkgThemeDecoratorPage::slotSchemeCurrentIndexChanged(kxPkgThemeDecoratorPage*, kxInt32 index) {
  kxPalette* palette = kxPalette_newFromColorSchemeIndex(index);
  if (!palette) return;
  // Applied at once; the page's own reference is released right after handing it over.
  kxGuiApplication_setPalette(palette);
  kxOOP_release(palette);
}

void kxPkgThemeDecoratorPage::slotDecoratorCurrentIndexChanged(kxPkgThemeDecoratorPage*, kxInt32 index) {
  if (kxBaseDecorator* decorator = kxBaseDecorator_newDecoratorFromIndex(index)) kxGuiApplication_setDecorator(decorator);
}
