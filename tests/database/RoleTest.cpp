#include "DatabaseFixture.h"

namespace kovra::database::testing {
namespace {

class RoleTest : public DatabaseTest {};

const std::string kWrongPassword = "ZZZZ9999WRONGPASSWORD12345678";

TEST_F(RoleTest, RightPasswordEnablesTheRole) {
  EXPECT_NO_THROW(Exec(std::string("SET ROLE KOVRA_USER IDENTIFIED BY ") + kRolePassword));
}

TEST_F(RoleTest, WrongPasswordFailsWithoutShowingIt) {
  const std::string error = DatabaseErrorOf([&] { Exec("SET ROLE KOVRA_USER IDENTIFIED BY " + kWrongPassword); });
  EXPECT_EQ(error, "ORA-01979: missing or invalid password for role 'KOVRA_USER'");
}

TEST_F(RoleTest, PasswordIsCaseSensitive) {
  std::string lower = kRolePassword;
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
  Exec("DELETE FROM KOVRA.SENHA_PAPEL");
  const std::string error =
      DatabaseErrorOf([&] { Exec(std::string("SET ROLE KOVRA_USER IDENTIFIED BY ") + kRolePassword); });
  EXPECT_EQ(error.rfind("ORA-01979", 0), 0u) << error;
}

TEST_F(RoleTest, OnlyASaltedHashIsStored) {
  const auto rows = Rows("SELECT PAPEL, SAL, HASH_SENHA FROM KOVRA.SENHA_PAPEL");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0][0], "KOVRA_USER");
  EXPECT_EQ(rows[0][1].size(), 32u);
  EXPECT_EQ(rows[0][2].size(), 64u);
  for (const auto& value : rows[0]) EXPECT_EQ(value.find(kRolePassword), std::string::npos);

  SetRolePassword(*db_, kRolePassword);
  const auto again = Rows("SELECT SAL, HASH_SENHA FROM KOVRA.SENHA_PAPEL");
  ASSERT_EQ(again.size(), 1u);
  EXPECT_NE(again[0][0], rows[0][1]);
  EXPECT_NE(again[0][1], rows[0][2]);
}

TEST_F(RoleTest, NewPasswordReplacesTheOld) {
  SetRolePassword(*db_, kWrongPassword);
  EXPECT_NO_THROW(Exec("SET ROLE KOVRA_USER IDENTIFIED BY " + kWrongPassword));
  EXPECT_EQ(DatabaseErrorOf([&] {
              Exec(std::string("SET ROLE KOVRA_USER IDENTIFIED BY ") + kRolePassword);
            }).rfind("ORA-01979", 0),
            0u);
}

TEST_F(RoleTest, EmptyPasswordCannotBeSet) { EXPECT_THROW(SetRolePassword(*db_, ""), std::invalid_argument); }

}  // namespace
}  // namespace kovra::database::testing
