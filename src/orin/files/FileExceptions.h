#pragma once
// What the stages of the pipeline throw. A load turns them into a LoadResult; the type tells a
// reader of the log which stage gave up.
#include <stdexcept>

namespace Orin::Files {

// Text that is not Base64.
class FormatException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Key derivation or the cipher failed, or the padding is wrong.
class CryptographicException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Compressed data that does not inflate, or inflates to more than we are willing to hold.
class InvalidDataException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// JSON that does not parse, or does not have the shape of the requested type; also a value
// that cannot be written as JSON.
class SerializationException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace Orin::Files
