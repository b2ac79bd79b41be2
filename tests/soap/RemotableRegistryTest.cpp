/*
 * Exercises the remotable type registry behind RemClassRegistry() and the TRemotable base, using
 * four WSPedidos type declarations that RegisterTypes records under one TSoapLoad. Classes go
 * through RegisterXSClass and other kinds through RegisterXSInfo. Each entry is stamped with a
 * Sequence in call order and looked up by load, unit and name, while external property names are
 * looked up by unit, class and property alone. Repeating the registrations in one load adds
 * nothing, and ending the load removes all of them. TPedido2 shows how an optional property counts
 * as stored only after its setter marks it specified.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/soap/Remotable.h"
#include "platform/soap/RemotableRegistry.h"
#include "platform/soap/SoapErrors.h"
#include "platform/soap/SoapLoad.h"

namespace vcl {
namespace {

// Numero is a required property and Cliente, carrying true, an optional one; RemotableTest reads
// that difference through IsStored.
const TRemotableTypeDecl kPedido2{TRemotableKind::Class,
                                  "Pedido2",
                                  "WSPedidos",
                                  "TRemotable",
                                  {{"Numero", "Integer", false}, {"Cliente", "string", true}},
                                  "",
                                  {}};
// Derives from Pedido2 and adds no properties of its own.
const TRemotableTypeDecl kPedido{TRemotableKind::Class, "Pedido", "WSPedidos", "Pedido2", {}, "", {}};
const TRemotableTypeDecl kArrayOfPedido{TRemotableKind::Array, "ArrayOfPedido", "WSPedidos", "", {}, "Pedido2", {}};
const TRemotableTypeDecl kSituacao{TRemotableKind::Enumeration, "Situacao", "WSPedidos", "", {}, "",
                                   {"Aberto", "Fechado"}};

// The enumeration and the array are type information and go through RegisterXSInfo, while the two
// classes must go through RegisterXSClass, as the kind-mismatch test shows. Pedido2 and Pedido
// share the XML name 'Pedido' yet stay separate entries. Call order sets the Sequence order
// checked below.
void RegisterTypes(const TSoapLoad& load) {
  TRemotableClassRegistry& registry = RemClassRegistry();
  registry.RegisterXSInfo(load, kSituacao, "http://pedidos.example/Enum", "Situacao");
  registry.RegisterXSClass(load, kPedido2, "http://pedidos.example/", "Pedido");
  registry.RegisterXSClass(load, kPedido, "http://pedidos.example/", "Pedido");
  registry.RegisterXSInfo(load, kArrayOfPedido, "http://pedidos.example/", "ArrayOfPedido");
  // Stores the inline string as ExternalName for property Pedidos of Lote2 in unit WSPedidos;
  // Lote2 needs no type declaration for this.
  registry.RegisterExternalPropName(load, "WSPedidos", "Lote2", "Pedidos", "[ArrayItemName=\"Pedido\"]");
}

TEST(RemotableRegistryTest, TypesAreReadBackInTheOrderOfTheirRegistration) {
  TSoapLoad load("libpedidos.so");
  RegisterTypes(load);
  const TRegisteredType* situacao = RemClassRegistry().Find(load, "WSPedidos", "Situacao");
  const TRegisteredType* pedido2 = RemClassRegistry().Find(load, "WSPedidos", "Pedido2");
  const TRegisteredType* pedido = RemClassRegistry().Find(load, "WSPedidos", "Pedido");
  const TRegisteredType* array = RemClassRegistry().Find(load, "WSPedidos", "ArrayOfPedido");
  ASSERT_TRUE(situacao && pedido2 && pedido && array);
  EXPECT_LT(situacao->Sequence, pedido2->Sequence);
  EXPECT_LT(pedido2->Sequence, pedido->Sequence);
  EXPECT_LT(pedido->Sequence, array->Sequence);
  // The registry keeps the XML name it was given, not the declared class name.
  EXPECT_EQ(pedido2->XmlName, "Pedido");
  EXPECT_EQ(pedido->Declaration.Parent, "Pedido2");
  EXPECT_EQ(situacao->Declaration.Members, (std::vector<std::string>{"Aberto", "Fechado"}));
  EXPECT_EQ(array->Declaration.ElementType, "Pedido2");
  // Property names are looked up without a load.
  const TRegisteredPropName* items = RemClassRegistry().FindPropName("WSPedidos", "Lote2", "Pedidos");
  ASSERT_NE(items, nullptr);
  EXPECT_EQ(items->ExternalName, "[ArrayItemName=\"Pedido\"]");
}

TEST(RemotableRegistryTest, RegisteringAgainInTheSameLoadChangesNothingAndTheEndOfTheLoadDropsAll) {
  std::size_t typesBefore = 0;
  std::size_t namesBefore = 0;
  {
    TSoapLoad load("libpedidos.so");
    // Counted after the load exists but before it registers anything, so the differences below are
    // only this load's entries.
    typesBefore = RemClassRegistry().Types().size();
    namesBefore = RemClassRegistry().PropNames().size();
    RegisterTypes(load);
    const int sequence = RemClassRegistry().Find(load, "WSPedidos", "Pedido")->Sequence;
    RegisterTypes(load);
    // Four types and one property name after two rounds of RegisterTypes: the second round adds
    // nothing.
    EXPECT_EQ(RemClassRegistry().Types().size(), typesBefore + 4);
    EXPECT_EQ(RemClassRegistry().PropNames().size(), namesBefore + 1);
    EXPECT_EQ(RemClassRegistry().Find(load, "WSPedidos", "Pedido")->Sequence, sequence);
  }
  // Leaving the scope ended the load and removed every entry it added.
  EXPECT_EQ(RemClassRegistry().Types().size(), typesBefore);
  EXPECT_EQ(RemClassRegistry().PropNames().size(), namesBefore);
  EXPECT_EQ(RemClassRegistry().FindPropName("WSPedidos", "Lote2", "Pedidos"), nullptr);
}

// Find keys on the unit as well as the name, so each Pedido2 keeps its own namespace.
TEST(RemotableRegistryTest, TwoUnitsKeepEachTheirClassOfTheSameName) {
  TSoapLoad load("libpedidos.so");
  TRemotableTypeDecl outro = kPedido2;
  outro.Unit = "WSEntregas";
  RemClassRegistry().RegisterXSClass(load, kPedido2, "http://pedidos.example/", "Pedido");
  RemClassRegistry().RegisterXSClass(load, outro, "http://entregas.example/", "Pedido");
  EXPECT_EQ(RemClassRegistry().Find(load, "WSPedidos", "Pedido2")->Namespace, "http://pedidos.example/");
  EXPECT_EQ(RemClassRegistry().Find(load, "WSEntregas", "Pedido2")->Namespace, "http://entregas.example/");
}

TEST(RemotableRegistryTest, AClassIsNotTypeInformationNorTheOtherWayRound) {
  TSoapLoad load("libpedidos.so");
  // Each mismatch throws before anything is stored, so no Pedido2 entry exists afterwards.
  EXPECT_THROW(RemClassRegistry().RegisterXSInfo(load, kPedido2, "urn:x", "Pedido"), ESoapRegistryError);
  EXPECT_THROW(RemClassRegistry().RegisterXSClass(load, kSituacao, "urn:x", "Situacao"), ESoapRegistryError);
  EXPECT_EQ(RemClassRegistry().Find(load, "WSPedidos", "Pedido2"), nullptr);
}

// Hands its declaration to TRemotable, which tracks which optional properties have been specified.
class TPedido2 : public TRemotable {
 public:
  TPedido2() : TRemotable(kPedido2) {}
  void SetCliente(std::string value) {
    cliente_ = std::move(value);
    // Marks the property specified whatever the value, so IsStored then reports true.
    SetSpecified("Cliente");
  }
  bool Cliente_Specified() const { return IsSpecified("Cliente"); }

 private:
  std::string cliente_;
};

TEST(RemotableTest, AnOptionalPropertyIsWrittenOnlyOnceItsSetterRan) {
  TPedido2 pedido;
  EXPECT_TRUE(pedido.IsStored("Numero"));
  EXPECT_FALSE(pedido.IsStored("Cliente"));
  EXPECT_FALSE(pedido.Cliente_Specified());
  // An empty string still counts as set.
  pedido.SetCliente("");
  EXPECT_TRUE(pedido.Cliente_Specified());
  EXPECT_TRUE(pedido.IsStored("Cliente"));
  // A name not in the declaration is refused rather than reported as not stored.
  EXPECT_THROW(pedido.IsStored("Valor"), ESoapRegistryError);
}

}  // namespace
}  // namespace vcl
