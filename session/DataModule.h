#pragma once

#include <string>

#include "platform/ui/Component.h"

namespace vcl {

// A non-visual container of components a module shares (its database, its language dispatcher, its localizer).
// As with forms, the most derived constructor calls DoCreate once everything is built, which runs OnCreate.
class TDataModule : public TComponent {
 public:
  explicit TDataModule(TComponent* AOwner) : TComponent(AOwner) {}
  ~TDataModule() override { DestroyComponents(); }
  std::string ClassName() const override { return "TDataModule"; }

  void DoCreate() {
    if (OnCreate) OnCreate(this);
  }

  TNotifyEvent OnCreate;
};

}  // namespace vcl
