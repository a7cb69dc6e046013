#pragma once
// What happens when the game cannot store the settings or the progress (a read-only or full
// data folder): the error goes to the log every time, the player is told once, and the values
// stay in memory, so the next save writes them all again. A save that works ends the trouble:
// a later failure is told again.
//
//   Orin::Files::SaveNotice::SetHandler([] { Orin::PopUp::Create(...); });  // the notice host
//   try { io->Save(name, value); SaveNotice::Succeeded(); }
//   catch (...) { SaveNotice::Failed(name, std::current_exception()); }
#include <exception>
#include <functional>
#include <string>

namespace Orin::Files::SaveNotice {

// The table key of the notice: "設定を保存できませんでした".
inline constexpr const char* MessageKey = "Notice.SaveFailed";

// Who tells the player (the persistent scene's notices); none in a test without one.
void SetHandler(std::function<void()> handler);

// Logs the failure and, the first time since the last save that worked, tells the player.
void Failed(const std::string& what, std::exception_ptr error);
void Succeeded();

// True between a failure and the next save that works.
bool Failing();

}  // namespace Orin::Files::SaveNotice
