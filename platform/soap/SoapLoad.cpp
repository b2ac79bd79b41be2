#include "platform/soap/SoapLoad.h"

#include <utility>

#include "platform/soap/InvokeRegistry.h"
#include "platform/soap/RemotableRegistry.h"

namespace vcl {

namespace {

// Modules load and register on the application's thread only, so the counters need no lock.
int lastLoad = 0;
int lastSequence = 0;

}  // namespace

TSoapLoad::TSoapLoad(std::string module) : id_(++lastLoad), module_(std::move(module)) {}

TSoapLoad::~TSoapLoad() {
  InvRegistry().Drop(id_);
  RemClassRegistry().Drop(id_);
}

int NextRegistrationSequence() { return ++lastSequence; }

}  // namespace vcl
