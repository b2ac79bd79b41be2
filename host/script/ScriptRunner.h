#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "host/HostSession.h"
#include "host/gui/HostGui.h"
#include "host/script/ScriptSyntax.h"
#include "platform/report/QuickRep.h"
#include "platform/ui/CellDocument.h"
#include "platform/ui/ScriptedWindowSystem.h"

namespace kovra::host {

// Runs one parsed script as a user at the host's windows: a host session on `options.Database` (the script's own
// copy) with the module of `options.Module`, on a scripted window system installed for the run. The session starts at
// the first step that is not a setting, with the script's settings (user ADMIN, company 1, language 1 and the C locale
// unless the script says otherwise). The script's top level acts on the host's main window.
//
// Raises EScriptFailure at the first step that fails. Every window the script's steps open must be answered by the
// steps after them, and a modal form must be closed by the end of its block.
class TScriptRunner {
 public:
  explicit TScriptRunner(const THostOptions& options);
  ~TScriptRunner();
  TScriptRunner(const TScriptRunner&) = delete;
  TScriptRunner& operator=(const TScriptRunner&) = delete;

  void Run(const TScript& script);

 private:
  void RunSteps(const std::vector<TScriptStep>& steps, vcl::TScriptedUser& user);
  void RunStep(const TScriptStep& step, std::span<const TScriptStep> answers, vcl::TScriptedUser& user);
  void Setting(const TScriptStep& step);
  void StartSession(int line);
  void Sql(const TScriptStep& step);
  void CheckSql(const TScriptStep& step);
  void Check(const TScriptStep& step, vcl::TForm& form);
  void OpenFormBlock(const TScriptStep& step);
  void RunAction(const TScriptStep& action, std::span<const TScriptStep> answers, vcl::TScriptedUser& user);
  // Runs `act` with the windows of `answers` expected ahead of those already waiting; fails for any that never came.
  void WithAnswers(std::span<const TScriptStep> answers, const std::function<void()>& act);
  void Act(const TScriptStep& action, vcl::TScriptedUser& user);
  void Call(const TScriptStep& action, vcl::TScriptedUser& user);
  void Expect(const TScriptStep& answer);
  void FormBlock(const TScriptStep& block, vcl::TScriptedUser& user);
  void MessageAnswer(const TScriptStep& answer, const vcl::TScriptedWindowSystem::TShownDialog& shown);
  int CheckedPage(const TScriptStep& check, int pages, const std::string& where);
  void PreviewChecks(const TScriptStep& block, const vcl::TCellDocument& document);
  void PreviewTitle(const TScriptStep& block, const vcl::TCellDocument& document);
  void PageCheck(const TScriptStep& check, const vcl::TCellDocument& document);
  void PreviewBlock(const TScriptStep& block, vcl::TScriptedPreviewUser& user);
  void ReportChecks(const TScriptStep& block, vcl::TQuickRep& report);
  void EndSession(int line);
  [[noreturn]] void Fail(int line, const std::string& reason);

  THostOptions options_;
  std::string locale_;
  std::optional<std::string> savedLocale_;
  std::chrono::seconds clock_{0};
  vcl::TScriptedWindowSystem* windows_ = nullptr;
  std::unique_ptr<THostSession> session_;
  std::unique_ptr<THostGui> gui_;
  std::optional<EScriptFailure> failure_;
};

}  // namespace kovra::host
