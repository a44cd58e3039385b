#pragma once
// The store's cryptography. A row is found by a keyed hash of its key name, so names are not
// kept in the clear, and its value is sealed (XChaCha20-Poly1305) with the row id as associated
// data, so a value moved to another row, or edited, fails to open.
#include <sodium.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace cardorin {

class PrefCipher {
 public:
  static constexpr size_t kKeySize = 32;
  using Key = std::array<uint8_t, kKeySize>;
  using RowId = std::array<uint8_t, crypto_generichash_BYTES>;

  explicit PrefCipher(const Key& master);
  ~PrefCipher();
  PrefCipher(const PrefCipher&) = delete;
  PrefCipher& operator=(const PrefCipher&) = delete;

  RowId IdOf(const std::string& keyName) const;
  std::vector<uint8_t> Seal(const RowId& id, const std::string& value) const;
  // nullopt when the blob was not sealed by this key for this row.
  std::optional<std::string> Open(const RowId& id, const std::vector<uint8_t>& blob) const;
  // Whether a stored row (its id and blob as read) was sealed by this key.
  bool OpensRow(const std::vector<uint8_t>& id, const std::vector<uint8_t>& blob) const;

  // A fixed text sealed with this key, stored once with the values: a different key fails to
  // open it, which tells a wrong key from values that are merely absent.
  std::vector<uint8_t> SealKeyCheck() const;
  bool OpensKeyCheck(const std::vector<uint8_t>& blob) const;

 private:
  Key idKey_{};
  Key valueKey_{};
};

}  // namespace cardorin
