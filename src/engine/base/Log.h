#pragma once
// The engine's log: short lines at four levels, to stderr and to a file in the data folder.
// Tests capture the lines with LogCapture and compare them exactly.
#include <exception>
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class LogLevel { Info, Warning, Error, Exception };

struct LogLine {
  LogLevel level;
  std::string text;
};

namespace Log {
void Info(std::string_view text);
void Warning(std::string_view text);
void Error(std::string_view text);
// Writes the exception's message at the exception level.
void Exception(const std::exception& e);
void Exception(std::exception_ptr e);
void Write(LogLevel level, std::string_view text);

// Also writes the log to this file from now on (the app opens one in its data folder).
void OpenFile(const std::filesystem::path& path);
// Turns the stderr copy off and on (benchmarks turn it off).
void SetConsole(bool on);
// Turns every output off and on: console, file and captures.
void SetEnabled(bool on);
bool Enabled();
}  // namespace Log

// Collects every line written while it lives, in order. Thread-safe.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<LogLine> Lines() const;
  std::vector<std::string> Texts() const;
  bool Contains(std::string_view text) const;
  void Clear();

  void Add(LogLevel level, std::string_view text);

 private:
  mutable std::mutex mutex_;
  std::vector<LogLine> lines_;
};

}  // namespace Engine
