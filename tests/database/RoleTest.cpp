/*
 * Checks the role password kept in the database. SET ROLE succeeds with the right password; a
 * wrong, differently cased or absent one fails with ORA-01979 and never echoes it. Only a salted
 * hash is stored. StoredHashFormat picks the layout expected for a database file or a server, and
 * SetRolePassword replaces the stored record.
 */
#include "DatabaseFixture.h"

namespace kovra::database::testing {
namespace {

class RoleTest : public DatabaseTest {};

// Fits the password rule but is not the password that was set.
const std::string kWrongPassword = "ZZZZ9999WRONGPASSWORD12345678";

TEST_F(RoleTest, RightPasswordEnablesTheRole) {
  EXPECT_NO_THROW(Exec(std::string("SET ROLE KOVRA_USER IDENTIFIED BY ") + kRolePassword));
}

TEST_F(RoleTest, WrongPasswordFailsWithoutShowingIt) {
  const std::string error = DatabaseErrorOf([&] { Exec("SET ROLE KOVRA_USER IDENTIFIED BY " + kWrongPassword); });
  // The error text holds only the code and role name, never the password tried.
  EXPECT_EQ(error, "ORA-01979: missing or invalid password for role 'KOVRA_USER'");
}

TEST_F(RoleTest, PasswordIsCaseSensitive) {
  std::string lower = kRolePassword;
  // Lowercases each byte, giving a password that differs from the real one only in case.
  for (auto& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  const std::string error = DatabaseErrorOf([&] { Exec("SET ROLE KOVRA_USER IDENTIFIED BY " + lower); });
  EXPECT_EQ(error.rfind("ORA-01979", 0), 0u) << error;
}

TEST_F(RoleTest, UnknownRoleIsRefused) {
  const std::string error =
      DatabaseErrorOf([&] { Exec(std::string("SET ROLE KOVRA_ADMIN IDENTIFIED BY ") + kRolePassword); });
  EXPECT_EQ(error, "ORA-01919: role 'KOVRA_ADMIN' does not exist");
}

TEST_F(RoleTest, DatabaseWithoutPasswordRefusesEveryPassword) {
  // With no stored record, every password is refused.
  Exec("DELETE FROM KOVRA.SENHA_PAPEL");
  const std::string error =
      DatabaseErrorOf([&] { Exec(std::string("SET ROLE KOVRA_USER IDENTIFIED BY ") + kRolePassword); });
  EXPECT_EQ(error.rfind("ORA-01979", 0), 0u) << error;
}

// How the hash is kept: libsodium's Argon2id with its salt beside it in a database file; the server's bcrypt
// (pgcrypto), whose salt is part of the hash, on a server.
struct HashFormat {
  std::string saltPrefix;
  std::size_t saltSize;
  std::string hashPrefix;
  std::size_t hashSize;
};

const HashFormat& StoredHashFormat() {
  // In a file the salt column starts with "argon2id:" and is 31 characters long, and the hash is
  // 64 characters.
  static const HashFormat file{"argon2id:", 31, "", 64};
  // On a server the salt column holds only the 6-character "bcrypt", and the hash is 60 characters
  // starting with "$2a$10$".
  static const HashFormat server{"bcrypt", 6, "$2a$10$", 60};
  return vcl::test::OnServer() ? server : file;
}

TEST_F(RoleTest, OnlyASaltedHashIsStored) {
  const HashFormat& format = StoredHashFormat();
  const auto rows = Rows("SELECT PAPEL, SAL, HASH_SENHA FROM KOVRA.SENHA_PAPEL");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0][0], "KOVRA_USER");
  EXPECT_TRUE(rows[0][1].starts_with(format.saltPrefix)) << rows[0][1];
  EXPECT_EQ(rows[0][1].size(), format.saltSize);
  EXPECT_TRUE(rows[0][2].starts_with(format.hashPrefix)) << rows[0][2];
  EXPECT_EQ(rows[0][2].size(), format.hashSize);
  // No column may contain the password text.
  for (const auto& value : rows[0]) EXPECT_EQ(value.find(kRolePassword), std::string::npos);

  // Setting the same password again draws a new salt, so the hash changes. On a server the salt
  // column is fixed text, so only the hash is compared there.
  SetRolePassword(*db_, kRolePassword);
  const auto again = Rows("SELECT SAL, HASH_SENHA FROM KOVRA.SENHA_PAPEL");
  ASSERT_EQ(again.size(), 1u);
  if (!vcl::test::OnServer()) EXPECT_NE(again[0][0], rows[0][1]);
  EXPECT_NE(again[0][1], rows[0][2]);
}

TEST_F(RoleTest, NewPasswordReplacesTheOld) {
  // After the change the new password works and the one set at creation fails.
  SetRolePassword(*db_, kWrongPassword);
  EXPECT_NO_THROW(Exec("SET ROLE KOVRA_USER IDENTIFIED BY " + kWrongPassword));
  EXPECT_EQ(DatabaseErrorOf([&] {
              Exec(std::string("SET ROLE KOVRA_USER IDENTIFIED BY ") + kRolePassword);
            }).rfind("ORA-01979", 0),
            0u);
}

// What a database made before the slow hash keeps: a single SHA-256 round of "salt:password".
TEST_F(RoleTest, AnOlderHashWorksAndIsReplacedWhenTheRightPasswordIsGiven) {
  if (vcl::test::OnServer()) GTEST_SKIP() << "no database on a server was made before the slow hash";
  const std::string oldSalt = "0123456789abcdef0123456789abcdef";
  const auto recordOldHash = [&] {
    Exec("UPDATE KOVRA.SENHA_PAPEL SET SAL = '" + oldSalt +
         "', HASH_SENHA = '2febddb828466f11095310d26c082ae523f6711f26a738388da6bd968ef00144'");
  };
  // A wrong password is refused against the old record and leaves its salt in place. The right one
  // succeeds and rewrites the record in the argon2id format, which then accepts the same password
  // again.
  recordOldHash();
  EXPECT_EQ(DatabaseErrorOf([&] { Exec("SET ROLE KOVRA_USER IDENTIFIED BY " + kWrongPassword); }).rfind("ORA-01979", 0),
            0u);
  EXPECT_EQ(Rows("SELECT SAL FROM KOVRA.SENHA_PAPEL")[0][0], oldSalt);

  EXPECT_NO_THROW(Exec(std::string("SET ROLE KOVRA_USER IDENTIFIED BY ") + kRolePassword));
  EXPECT_TRUE(Rows("SELECT SAL FROM KOVRA.SENHA_PAPEL")[0][0].starts_with("argon2id:"));
  EXPECT_NO_THROW(Exec(std::string("SET ROLE KOVRA_USER IDENTIFIED BY ") + kRolePassword));
}

TEST_F(RoleTest, APasswordOutsideTheRuleCannotBeSet) {
  // Refused: empty, punctuation, a leading digit, a non-ASCII letter, a space, and 31 characters.
  // Accepting 30 characters puts the length limit at 30.
  const std::vector<std::string> refused = {"", "ABC; DROP", "7ABCDEF", "SENHAÇ1", std::string(31, 'K'), "A B"};
  for (const std::string& password : refused)
    EXPECT_THROW(SetRolePassword(*db_, password), std::invalid_argument) << password;
  EXPECT_NO_THROW(SetRolePassword(*db_, std::string(30, 'K')));
}

}  // namespace
}  // namespace kovra::database::testing
