/*
 * Empty bodies for the three hooks, so a registered hook overrides only the ones it needs and the
 * rest do nothing.
 */
#include "kxPropertyViewItemCallBack.h"

KX_DEFINE_CLASS(kxPropertyViewItemCallBack)

void kxPropertyViewItemCallBack::initWidget(kxPropertyViewItemCallBack*, kxPropertyViewItemCallBackData*) {}

void kxPropertyViewItemCallBack::postInit(kxPropertyViewItemCallBack*, kxPropertyViewItemCallBackData*) {}

void kxPropertyViewItemCallBack::handleState(kxPropertyViewItemCallBack*, kxPropertyViewItemCallBackData*) {}
