/*
 * Encrypts and decrypts single database pages for one key, using either an OpenSSL AES
 * output-feedback context set up once in the constructor or a hand-written RC4-style keystream
 * built anew for each page. Both directions go through apply(), which builds the IV block from the
 * page number and the nonce kept in the page's reserved tail. Because both transforms XOR a
 * keystream, the same call encrypts and decrypts. encryptPage fills the tail with fresh random
 * bytes before the transform, and decryptPage reads the tail as it is. On page 1 both put back the
 * plain header bytes after the transform.
 */
#include "common/storage/PageCipher.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <sqlite3.h>

#include <cstring>
#include <utility>

namespace {
// Bytes 16 to 23 of page 1: page size, file format versions, reserved count, payload fractions.
constexpr int kPlainHeaderBegin = 16;
// Also the smallest usable size a page may have: a page with fewer than 24 usable bytes is
// refused, so the plain header copy never reaches into the nonce.
constexpr int kPlainHeaderEnd = 24;
// SQLite stores the reserved count in one header byte, so 255 bounds it and sizes the IV block
// below.
constexpr int kMaxReserved = 255;
} // namespace

PageCipher::PageCipher(const PageCodec::KeyContext &key)
    : m_key(key)
{
    // With no key, m_active stays false and every page call returns false.
    if (m_key.noKey)
        return;
    // RC4 needs no OpenSSL context: applyRc4 runs its key schedule for each page.
    if (m_key.algorithm == PageCodec::Rc4) {
        m_active = true;
        return;
    }
    // Every algorithm other than Rc4 and Aes128 gets AES-256.
    const EVP_CIPHER *cipher = m_key.algorithm == PageCodec::Aes128 ? EVP_aes_128_ofb() : EVP_aes_256_ofb();
    m_ctx = EVP_CIPHER_CTX_new();
    if (!m_ctx)
        return;
    // Only a placeholder IV: apply() re-initialises the context with each page's IV block, passing
    // null cipher and key so that the key set here is kept.
    const unsigned char zeroIv[16] = {};
    m_active = EVP_EncryptInit_ex(m_ctx, cipher, nullptr, m_key.keyBytes(), zeroIv) == 1;
}

PageCipher::~PageCipher()
{
    EVP_CIPHER_CTX_free(m_ctx);
    // Wipes the copied key material before the object's memory is released.
    OPENSSL_cleanse(&m_key, sizeof m_key);
}

bool PageCipher::encryptPage(
    const unsigned char *page, unsigned char *out, int pageSize, int reserved, uint32_t pageNumber)
{
    if (!m_active || reserved < 0 || reserved > kMaxReserved || pageSize - reserved < kPlainHeaderEnd)
        return false;
    const int usable = pageSize - reserved;
    // The nonce is written into the tail of `out` first, and apply() then reads it from there. For
    // example, pageSize 4096 and reserved 12 give usable 4084 and a nonce in bytes 4084 to 4095.
    if (reserved > 0)
        sqlite3_randomness(reserved, out + usable);
    if (!apply(page, out, usable, pageNumber, out + usable, reserved))
        return false;
    // The transform has overwritten bytes 16 to 23 with ciphertext, so they are replaced with the
    // plain ones.
    if (pageNumber == 1)
        std::memcpy(out + kPlainHeaderBegin, page + kPlainHeaderBegin, kPlainHeaderEnd - kPlainHeaderBegin);
    return true;
}

bool PageCipher::decryptPage(unsigned char *page, int pageSize, int reserved, uint32_t pageNumber)
{
    if (!m_active || reserved < 0 || reserved > kMaxReserved || pageSize - reserved < kPlainHeaderEnd)
        return false;
    const int usable = pageSize - reserved;
    // Those bytes are stored plain, so decrypting them in place would garble them. They are saved
    // first and put back afterwards.
    unsigned char header[kPlainHeaderEnd - kPlainHeaderBegin];
    std::memcpy(header, page + kPlainHeaderBegin, sizeof header);
    if (!apply(page, page, usable, pageNumber, page + usable, reserved))
        return false;
    if (pageNumber == 1)
        std::memcpy(page + kPlainHeaderBegin, header, sizeof header);
    return true;
}

bool PageCipher::apply(const unsigned char *in, unsigned char *out, int usable, uint32_t pageNumber,
    const unsigned char *nonce, int reserved)
{
    // IV block: the page number little-endian on every host, then the nonce.
    unsigned char ivBlock[4 + kMaxReserved] = {};
    // For example, page 258 (0x102) gives the bytes 02 01 00 00.
    ivBlock[0] = static_cast<unsigned char>(pageNumber);
    ivBlock[1] = static_cast<unsigned char>(pageNumber >> 8);
    ivBlock[2] = static_cast<unsigned char>(pageNumber >> 16);
    ivBlock[3] = static_cast<unsigned char>(pageNumber >> 24);
    std::memcpy(ivBlock + 4, nonce, static_cast<size_t>(reserved));

    if (m_key.algorithm == PageCodec::Rc4) {
        // With reserved 0 the IV block is only the 4 page-number bytes.
        applyRc4(in, out, usable, ivBlock, 4 + reserved);
        return true;
    }
    // AES uses the first 16 bytes of the block; a nonce shorter than 12 bytes
    // leaves the rest zero.
    int written = 0;
    // In output-feedback mode the output is exactly as long as the input, so any other count
    // counts as a failure.
    return EVP_EncryptInit_ex(m_ctx, nullptr, nullptr, nullptr, ivBlock) == 1
        && EVP_EncryptUpdate(m_ctx, out, &written, in, usable) == 1 && written == usable;
}

void PageCipher::applyRc4(
    const unsigned char *in, unsigned char *out, int usable, const unsigned char *ivBlock, int ivLength)
{
    // The key text is at least 256 bytes for RC4, because loadKeyAny repeats the key to szKey[Rc4]
    // bytes.
    const unsigned char *k = m_key.keyBytes();
    unsigned char s[256];
    unsigned char t[256];
    for (int i = 0; i < 256; ++i) {
        // The IV block repeats across the 256 positions. With ivLength 16, t[20] is k[20] ^
        // ivBlock[4].
        t[i] = k[i] ^ ivBlock[i % ivLength];
        s[i] = static_cast<unsigned char>(i);
    }
    unsigned i = 0;
    unsigned j = 0;
    // The schedule runs twice through the 256 indices, so i ends at 0 again.
    for (int n = 0; n < 512; ++n) {
        j = (j + s[i] + t[i]) & 0xff;
        std::swap(s[i], s[j]);
        i = (i + 1) & 0xff;
    }
    // The output continues with the i and j the key scheduling left.
    for (int n = 0; n < usable; ++n) {
        // i and j advance as in RC4's output generator, and each keystream byte is XORed into one
        // byte of the page.
        i = (i + 1) & 0xff;
        j = (j + s[i]) & 0xff;
        std::swap(s[i], s[j]);
        out[n] = in[n] ^ s[(s[i] + s[j]) & 0xff];
    }
    // The permutation and the mixed key both derive from the key, so they are wiped before
    // returning.
    OPENSSL_cleanse(s, sizeof s);
    OPENSSL_cleanse(t, sizeof t);
}
