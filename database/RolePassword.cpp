#include "database/RolePassword.h"

#include <sodium.h>

#include <stdexcept>
#include <string_view>

#include "database/Database.h"
#include "database/PostgresRoutines.h"
#include "database/Sql.h"
#include "platform/core/Exceptions.h"
#include "platform/data/RolePasswordRule.h"
#include "platform/postgres/PostgresConnection.h"

namespace kovra::database {
namespace {

// A hash is kept as SAL and HASH_SENHA. One made by libsodium's crypto_pwhash (Argon2id, salted and slow, so that
// a copy of the database does not give the password away) has a SAL of this prefix and the salt in Base64; an older
// one, a single salted SHA-256 round, has 32 hexadecimal digits as its SAL, and is replaced the next time the right
// password is given.
constexpr std::string_view kArgon2idSalt = "argon2id:";
constexpr auto kSaltEncoding = sodium_base64_VARIANT_URLSAFE_NO_PADDING;
constexpr std::size_t kKeyBytes = 32;

struct TStoredHash {
  std::string Salt;
  std::string Hash;
};

void StartSodium() {
  if (sodium_init() < 0) throw std::runtime_error("the cryptography library libsodium cannot start");
}

std::string Hex(const unsigned char* bytes, std::size_t size) {
  std::string hex(size * 2 + 1, '\0');
  sodium_bin2hex(hex.data(), hex.size(), bytes, size);
  hex.pop_back();
  return hex;
}

bool SameText(const std::string& a, const std::string& b) {
  return a.size() == b.size() && sodium_memcmp(a.data(), b.data(), a.size()) == 0;
}

std::string Argon2idHex(const std::string& password, const unsigned char* salt) {
  unsigned char key[kKeyBytes];
  if (crypto_pwhash(key, sizeof key, password.data(), password.size(), salt, crypto_pwhash_OPSLIMIT_INTERACTIVE,
                    crypto_pwhash_MEMLIMIT_INTERACTIVE, crypto_pwhash_ALG_ARGON2ID13) != 0) {
    throw std::runtime_error("not enough memory to check the role password");
  }
  return Hex(key, sizeof key);
}

TStoredHash NewHash(const std::string& password) {
  StartSodium();
  unsigned char salt[crypto_pwhash_SALTBYTES];
  randombytes_buf(salt, sizeof salt);
  char encoded[sodium_base64_ENCODED_LEN(crypto_pwhash_SALTBYTES, kSaltEncoding)];
  sodium_bin2base64(encoded, sizeof encoded, salt, sizeof salt, kSaltEncoding);
  return {std::string(kArgon2idSalt) + encoded, Argon2idHex(password, salt)};
}

bool Matches(const TStoredHash& stored, const std::string& password) {
  StartSodium();
  if (stored.Salt.starts_with(kArgon2idSalt)) {
    const std::string_view encoded = std::string_view(stored.Salt).substr(kArgon2idSalt.size());
    unsigned char salt[crypto_pwhash_SALTBYTES];
    std::size_t size = 0;
    if (sodium_base642bin(salt, sizeof salt, encoded.data(), encoded.size(), nullptr, &size, nullptr,
                          kSaltEncoding) != 0 ||
        size != sizeof salt) {
      return false;
    }
    return SameText(Argon2idHex(password, salt), stored.Hash);
  }
  const std::string salted = stored.Salt + ":" + password;
  unsigned char digest[crypto_hash_sha256_BYTES];
  crypto_hash_sha256(digest, reinterpret_cast<const unsigned char*>(salted.data()), salted.size());
  return SameText(Hex(digest, sizeof digest), stored.Hash);
}

void Record(vcl::IDriverConnection& connection, const TStoredHash& hash) {
  InTransaction(connection, [&] {
    Execute(connection, "DELETE FROM KOVRA.SENHA_PAPEL WHERE PAPEL = :papel", {{"papel", kRoleName}});
    Execute(connection, "INSERT INTO KOVRA.SENHA_PAPEL (PAPEL, SAL, HASH_SENHA) VALUES (:papel, :sal, :hash)",
            {{"papel", kRoleName}, {"sal", hash.Salt}, {"hash", hash.Hash}});
  });
}

}  // namespace

void SetRolePassword(vcl::IDriverConnection& connection, const std::string& password) {
  if (!vcl::IsValidRolePassword(password)) throw std::invalid_argument(vcl::kRolePasswordRule);
  if (vcl::postgres::IsPostgres(connection)) return RecordRolePasswordOnServer(connection, password);
  Record(connection, NewHash(password));
}

bool RolePasswordMatches(vcl::IDriverConnection& connection, const std::string& password) {
  auto statement = connection.Prepare("SELECT SAL, HASH_SENHA FROM KOVRA.SENHA_PAPEL WHERE PAPEL = :papel");
  statement->Bind("papel", kRoleName);
  statement->Execute();
  if (!statement->Fetch()) return false;
  const TStoredHash stored{statement->Value(0).AsString(), statement->Value(1).AsString()};
  statement.reset();
  if (!Matches(stored, password)) return false;
  if (!stored.Salt.starts_with(kArgon2idSalt)) {
    try {
      Record(connection, NewHash(password));
    } catch (const vcl::EDatabaseError&) {
      // A database open for reading only keeps the older hash until a session that may write gives the password.
    }
  }
  return true;
}

}  // namespace kovra::database
