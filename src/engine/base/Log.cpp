/*
 * Sends log lines to stderr, to an optional file and to the live captures, all through one shared
 * state. The level functions lead to Write, which drops the line when logging is off, shortens a
 * long one, then delivers it under the state's mutex. Captures join that state when built, leave
 * it when destroyed, and guard their own lines with a second mutex. The file gets nothing until
 * OpenFile has succeeded.
 */
#include "engine/base/Log.h"

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <atomic>

namespace Engine {
namespace {

struct LogState {
  std::mutex mutex;
  std::shared_ptr<spdlog::logger> console;
  std::shared_ptr<spdlog::logger> file;
  std::vector<LogCapture*> captures;
  // Atomic because the setters change these flags without taking the mutex.
  std::atomic<bool> consoleOn{true};
  std::atomic<bool> enabled{true};

  LogState() {
    console = std::make_shared<spdlog::logger>("orin", std::make_shared<spdlog::sinks::stderr_color_sink_mt>());
    console->set_pattern("%^[%L]%$ %v");
    console->set_level(spdlog::level::trace);
  }
};

LogState& State() {
  static LogState state;
  return state;
}

spdlog::level::level_enum ToSpd(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return spdlog::level::info;
    case LogLevel::Warning: return spdlog::level::warn;
    case LogLevel::Error: return spdlog::level::err;
    case LogLevel::Exception: return spdlog::level::critical;
  }
  return spdlog::level::info;
}

}  // namespace

namespace Log {

namespace {
// Lines longer than this are cut to kKeptLineBytes, with their full size noted.
constexpr std::size_t kMaxLineBytes = 400;
constexpr std::size_t kKeptLineBytes = 300;
}  // namespace

void Write(LogLevel level, std::string_view text) {
  auto& s = State();
  if (!s.enabled) return;
  // A line is for reading: a broken file quoted whole (some are hundreds of megabytes) is
  // cut, at a character boundary, with its full size noted.
  std::string cut;
  if (text.size() > kMaxLineBytes) {
    // Steps back over continuation bytes: if a three-byte character starts at byte 299, byte 300
    // is a continuation, so 299 bytes are kept.
    std::size_t end = kKeptLineBytes;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    // The note needs at most 39 bytes: 19 of fixed text and 20 digits.
    cut.reserve(end + 48);
    cut.append(text.substr(0, end)).append("... (").append(std::to_string(text.size())).append(" bytes in all)");
    text = cut;
  }
  // Held through the capture loop, so a capture's destructor waits until Add is done with it. Lock
  // order is this mutex, then the capture's.
  std::lock_guard lock(s.mutex);
  // Passed as an argument, not as the format, so braces in the text are printed as they are.
  if (s.consoleOn) s.console->log(ToSpd(level), "{}", text);
  if (s.file) {
    s.file->log(ToSpd(level), "{}", text);
    if (level != LogLevel::Info) s.file->flush();
  }
  for (auto* c : s.captures) c->Add(level, text);
}

void Info(std::string_view text) { Write(LogLevel::Info, text); }
void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Error(std::string_view text) { Write(LogLevel::Error, text); }
void Exception(const std::exception& e) { Write(LogLevel::Exception, e.what()); }

void Exception(std::exception_ptr e) {
  // Rethrowing a null exception_ptr is undefined behaviour.
  if (!e) return;
  try {
    std::rethrow_exception(e);
  } catch (const std::exception& ex) {
    Exception(ex);
  } catch (...) {
    Write(LogLevel::Exception, "unknown exception");
  }
}

void OpenFile(const std::filesystem::path& path) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  try {
    // The true truncates an existing file. If opening throws, s.file keeps its earlier logger.
    auto sink = std::make_shared<spdlog::sinks::basic_file_sink_mt>(path.string(), true);
    s.file = std::make_shared<spdlog::logger>("orin-file", sink);
    s.file->set_pattern("%Y-%m-%d %H:%M:%S.%e [%l] %v");
    s.file->set_level(spdlog::level::trace);
  } catch (const std::exception& e) {
    // Goes straight to the console logger: Write would lock the mutex already held here.
    if (s.consoleOn) s.console->warn("cannot open log file {}: {}", path.string(), e.what());
  }
}

void SetConsole(bool on) { State().consoleOn = on; }
void SetEnabled(bool on) { State().enabled = on; }
bool Enabled() { return State().enabled; }

}  // namespace Log

LogCapture::LogCapture() {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.captures.push_back(this);
}

LogCapture::~LogCapture() {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  std::erase(s.captures, this);
}

void LogCapture::Add(LogLevel level, std::string_view text) {
  std::lock_guard lock(mutex_);
  lines_.push_back({level, std::string(text)});
}

std::vector<LogLine> LogCapture::Lines() const {
  std::lock_guard lock(mutex_);
  return lines_;
}

std::vector<std::string> LogCapture::Texts() const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> out;
  out.reserve(lines_.size());
  for (auto& l : lines_) out.push_back(l.text);
  return out;
}

bool LogCapture::Contains(std::string_view text) const {
  std::lock_guard lock(mutex_);
  // Matches a whole line, not a part of one; a shortened line matches only in its shortened form.
  return std::any_of(lines_.begin(), lines_.end(), [&](const LogLine& l) { return l.text == text; });
}

void LogCapture::Clear() {
  std::lock_guard lock(mutex_);
  lines_.clear();
}

}  // namespace Engine
