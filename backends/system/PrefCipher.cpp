/*
 * Splits one master key into two subkeys, hashes key names into row ids with the first and seals
 * values with the second. A sealed blob is the nonce, then the ciphertext, then the tag. The row
 * id is authenticated but not stored in the blob, so Open needs the same id that Seal was given.
 * The subkeys are set in the constructor and only read until the destructor wipes them.
 */
#include "PrefCipher.h"

#include <algorithm>

namespace cardorin {
namespace {

// libsodium takes a context of exactly 8 bytes; the extra element holds the literal's terminator.
// Another context gives other subkeys, and rows already stored could no longer be found or opened.
constexpr char kContext[crypto_kdf_CONTEXTBYTES + 1] = "CdnPrefs";
constexpr uint64_t kIdSubkey = 1;
constexpr uint64_t kValueSubkey = 2;
constexpr size_t kNonceSize = crypto_aead_xchacha20poly1305_ietf_NPUBBYTES;
constexpr size_t kTagSize = crypto_aead_xchacha20poly1305_ietf_ABYTES;
// Sealed under an id no key name hashes to in practice, and held in a table of its own.
constexpr PrefCipher::RowId kKeyCheckId{};
constexpr char kKeyCheckText[] = "Cardorin preferences";

static_assert(PrefCipher::kKeySize == crypto_kdf_KEYBYTES);
static_assert(PrefCipher::kKeySize == crypto_aead_xchacha20poly1305_ietf_KEYBYTES);
static_assert(PrefCipher::kKeySize >= crypto_generichash_KEYBYTES_MIN);

}  // namespace

// The subkey numbers keep the two keys independent although both come from the same master.
PrefCipher::PrefCipher(const Key& master) {
  crypto_kdf_derive_from_key(idKey_.data(), idKey_.size(), kIdSubkey, kContext, master.data());
  crypto_kdf_derive_from_key(valueKey_.data(), valueKey_.size(), kValueSubkey, kContext,
                             master.data());
}

PrefCipher::~PrefCipher() {
  sodium_memzero(idKey_.data(), idKey_.size());
  sodium_memzero(valueKey_.data(), valueKey_.size());
}

PrefCipher::RowId PrefCipher::IdOf(const std::string& keyName) const {
  RowId id{};
  crypto_generichash(id.data(), id.size(), reinterpret_cast<const uint8_t*>(keyName.data()),
                     keyName.size(), idKey_.data(), idKey_.size());
  return id;
}

// A 5-byte value gives 24 + 5 + 16 = 45 bytes.
std::vector<uint8_t> PrefCipher::Seal(const RowId& id, const std::string& value) const {
  std::vector<uint8_t> blob(kNonceSize + value.size() + kTagSize);
  // A fresh random nonce for each call, so sealing the same value twice gives different blobs and
  // no nonce has to be remembered.
  randombytes_buf(blob.data(), kNonceSize);
  unsigned long long sealedSize = 0;
  crypto_aead_xchacha20poly1305_ietf_encrypt(
      blob.data() + kNonceSize, &sealedSize, reinterpret_cast<const uint8_t*>(value.data()),
      value.size(), id.data(), id.size(), nullptr, blob.data(), valueKey_.data());
  blob.resize(kNonceSize + sealedSize);
  return blob;
}

std::optional<std::string> PrefCipher::Open(const RowId& id,
                                            const std::vector<uint8_t>& blob) const {
  // Without this check the subtraction below would wrap round for a short blob. Exactly 40 bytes
  // is allowed and is a sealed empty string.
  if (blob.size() < kNonceSize + kTagSize) return std::nullopt;
  std::string value(blob.size() - kNonceSize - kTagSize, '\0');
  unsigned long long openedSize = 0;
  if (crypto_aead_xchacha20poly1305_ietf_decrypt(
          reinterpret_cast<uint8_t*>(value.data()), &openedSize, nullptr, blob.data() + kNonceSize,
          blob.size() - kNonceSize, id.data(), id.size(), blob.data(), valueKey_.data()) != 0)
    return std::nullopt;
  value.resize(openedSize);
  return value;
}

bool PrefCipher::OpensRow(const std::vector<uint8_t>& id, const std::vector<uint8_t>& blob) const {
  RowId rowId{};
  if (id.size() != rowId.size()) return false;
  std::copy(id.begin(), id.end(), rowId.begin());
  return Open(rowId, blob).has_value();
}

std::vector<uint8_t> PrefCipher::SealKeyCheck() const {
  return Seal(kKeyCheckId, kKeyCheckText);
}

bool PrefCipher::OpensKeyCheck(const std::vector<uint8_t>& blob) const {
  // A blob that fails to open is nullopt, which never equals the text, so it gives false.
  return Open(kKeyCheckId, blob) == kKeyCheckText;
}

}  // namespace cardorin
