/*
 * Reads the session's insert, update and delete prohibitions in one statement. NVL makes a missing
 * flag 0, and any value other than 1 leaves the action allowed.
 */
#include "framework/Permissoes.h"

#include "platform/data/Query.h"

namespace kovra {
namespace {

constexpr const char* kPermissoes =
    "SELECT NVL(kovra.pkg_kovra.get_NO_INSERT,0) NO_INSERT, NVL(kovra.pkg_kovra.get_NO_UPDATE,0) NO_UPDATE, "
    "NVL(kovra.pkg_kovra.get_NO_DELETE,0) NO_DELETE from DUAL";

}  // namespace

TPermissoes LePermissoes() {
  vcl::TQuery query;
  query.SetDatabaseName("Data_Base");
  query.SQL().Add(kPermissoes);
  query.Open();
  return {.NO_Insert = query.FieldByName("NO_INSERT").AsInteger() == 1,
          .NO_Update = query.FieldByName("NO_UPDATE").AsInteger() == 1,
          .NO_Delete = query.FieldByName("NO_DELETE").AsInteger() == 1};
}

}  // namespace kovra
