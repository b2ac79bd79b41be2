#pragma once

#include <string>
#include <vector>

#include "platform/core/Variant.h"
#include "platform/data/Driver.h"

namespace kovra::database {

// One row of KOVRA.MENSAGEM_ERRO: a raw error text that contains Fragment (exactly, case included) is shown
// to the user as Message. "%OBJETO%" in a line of the message stands for the object that the raw text names
// (constraint, column, table); the line is left out when the raw text names none.
struct ErrorMessage {
  std::string Fragment;
  std::string Message;
};

// The messages written into a new database, in the order in which they are tried.
const std::vector<ErrorMessage>& ErrorMessageCatalogue();
void WriteErrorMessages(vcl::IDriverConnection& connection);

// kovra.pkg_erro.mensagem_erro: the user's message for a raw error text. The first message of the table
// whose fragment the text contains wins; then an application error raised by a routine gives its own text;
// a text that is no server error (the module's own messages) is shown as it is; any other server error
// gets a general message followed by its first line. Null for an empty text, never an empty text otherwise.
vcl::Variant TranslateError(vcl::IDriverConnection& connection, const std::string& raw);

}  // namespace kovra::database
