#include "database/RolePassword.h"

#include <cstdio>
#include <random>
#include <stdexcept>

#include "database/Database.h"
#include "database/Sha256.h"
#include "database/Sql.h"

namespace kovra::database {
namespace {

std::string NewSalt() {
  std::random_device entropy;
  std::string salt;
  for (int i = 0; i < 4; ++i) {
    char word[9];
    std::snprintf(word, sizeof word, "%08x", static_cast<unsigned>(entropy()));
    salt += word;
  }
  return salt;
}

std::string HashOf(const std::string& salt, const std::string& password) { return Sha256Hex(salt + ":" + password); }

// Compares without stopping at the first difference, so the time taken tells nothing about the hash.
bool SameText(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  unsigned char difference = 0;
  for (std::size_t i = 0; i < a.size(); ++i) difference |= static_cast<unsigned char>(a[i] ^ b[i]);
  return difference == 0;
}

}  // namespace

void SetRolePassword(vcl::IDriverConnection& connection, const std::string& password) {
  if (password.empty()) throw std::invalid_argument("the role password must not be empty");
  const std::string salt = NewSalt();
  InTransaction(connection, [&] {
    Execute(connection, "DELETE FROM KOVRA.SENHA_PAPEL WHERE PAPEL = :papel", {{"papel", kRoleName}});
    Execute(connection, "INSERT INTO KOVRA.SENHA_PAPEL (PAPEL, SAL, HASH_SENHA) VALUES (:papel, :sal, :hash)",
            {{"papel", kRoleName}, {"sal", salt}, {"hash", HashOf(salt, password)}});
  });
}

bool RolePasswordMatches(vcl::IDriverConnection& connection, const std::string& password) {
  auto statement = connection.Prepare("SELECT SAL, HASH_SENHA FROM KOVRA.SENHA_PAPEL WHERE PAPEL = :papel");
  statement->Bind("papel", kRoleName);
  statement->Execute();
  if (!statement->Fetch()) return false;
  return SameText(HashOf(statement->Value(0).AsString(), password), statement->Value(1).AsString());
}

}  // namespace kovra::database
