#include "services/soap/RegistroServicos.h"

#include <dlfcn.h>

#include <exception>
#include <memory>
#include <string>

#include "platform/soap/SoapLoad.h"
#include "services/soap/ConfiguracaoServicos.h"
#include "services/soap/UnidadesServicos.h"

namespace kovra::services {

namespace {

// A plain pointer, not a static object: the module's load and unload decide the life of its registrations.
vcl::TSoapLoad* carga = nullptr;
std::exception_ptr problema;

void Guarda(std::exception_ptr ocorrido) {
  if (!problema) problema = std::move(ocorrido);
}

// The file of the module that carries this code, for the readers of the registries.
std::string ArquivoDoModulo() {
  Dl_info info{};
  if (dladdr(reinterpret_cast<void*>(&RegistraServicos), &info) == 0 || !info.dli_fname) return "?";
  return info.dli_fname;
}

TConfiguracaoServicos Configuracao() noexcept {
  try {
    return LeConfiguracaoServicos(CaminhoConfiguracaoServicos());
  } catch (...) {
    Guarda(std::current_exception());
    return {};
  }
}

}  // namespace

void RegistraServicos() noexcept {
  if (carga) return;
  try {
    carga = new vcl::TSoapLoad(ArquivoDoModulo());
  } catch (...) {
    Guarda(std::current_exception());
    return;
  }
  const TConfiguracaoServicos configuracao = Configuracao();
  for (const TUnidadeServico& unidade : UnidadesServicos()) {
    try {
      unidade.Registra(*carga, configuracao);
    } catch (...) {
      Guarda(std::current_exception());
    }
  }
}

void LiberaServicos() noexcept {
  delete carga;
  carga = nullptr;
  problema = nullptr;
}

void VerificaServicos() {
  if (problema) std::rethrow_exception(problema);
}

}  // namespace kovra::services
