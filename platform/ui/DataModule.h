#pragma once

#include "platform/ui/Component.h"

namespace vcl {

// A container of non-visual components (databases, queries, dispatchers) that lives as long as its owner.
class TDataModule : public TComponent {
 public:
  explicit TDataModule(TComponent* AOwner) : TComponent(AOwner) {}
  ~TDataModule() override;
  std::string ClassName() const override { return "TDataModule"; }

  // The most derived constructor calls this last: it runs OnCreate.
  void DoCreate();
  TNotifyEvent OnCreate;
  TNotifyEvent OnDestroy;
};

}  // namespace vcl
