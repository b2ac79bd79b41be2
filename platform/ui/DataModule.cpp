/*
 * Runs OnDestroy before destroying the owned components, and runs OnCreate from DoCreate.
 */
#include "platform/ui/DataModule.h"

namespace vcl {

TDataModule::~TDataModule() {
  if (OnDestroy) OnDestroy(this);
  DestroyComponents();
}

void TDataModule::DoCreate() {
  if (OnCreate) OnCreate(this);
}

}  // namespace vcl
