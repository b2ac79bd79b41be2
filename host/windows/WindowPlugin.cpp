/*
 * Provides the plug-in's two C entry points. One sends the gui, listing and script commands to
 * their handlers by command word. The other creates a screen object that holds a TQtWindows for
 * the given language, as a new object the caller owns.
 */
#include "host/windows/WindowPlugin.h"

#include <string_view>

#include "host/gui/GuiCommand.h"
#include "host/gui/QtWindows.h"
#include "host/listing/ListingCommand.h"
#include "host/script/ScriptCommand.h"

namespace {

class TQtScreen final : public kovra::host::TScreen {
 public:
  explicit TQtScreen(int language) : windows_(language) {}

 private:
  kovra::host::TQtWindows windows_;
};

}  // namespace

int KovraHostWindowCommand(const kovra::host::TCommandLine& commandLine, std::ostream& out, std::ostream& err) {
  const std::string_view command = commandLine.Command;
  if (command == "gui") return kovra::host::GuiCommand(commandLine, out, err);
  if (command == "listing") return kovra::host::ListingCommand(commandLine, out, err);
  if (command == "script") return kovra::host::ScriptCommand(commandLine, out, err);
  return kovra::host::kUsageError;
}

kovra::host::TScreen* KovraHostOpenScreen(int language) { return new TQtScreen(language); }
