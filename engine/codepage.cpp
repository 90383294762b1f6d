// Zelvo growth model engine: text between Windows-1252 and UTF-8.
#include "engine/codepage.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>

namespace zelvo {

namespace {

// Owns one iconv conversion descriptor; one per direction lives for the run.
class Converter {
  public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~Converter() {
        if (ok()) iconv_close(cd_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;
    bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

    // `skipInvalid` says how many input bytes a character occupies that
    // cannot be converted.
    template <typename Skip> std::string Convert(std::string_view in, Skip skipInvalid) {
        std::string out;
        if (!ok()) return out;
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        char* src = const_cast<char*>(in.data());
        std::size_t srcLeft = in.size();
        char buffer[256];
        while (srcLeft > 0) {
            char* dst = buffer;
            std::size_t dstLeft = sizeof buffer;
            const std::size_t rc = iconv(cd_, &src, &srcLeft, &dst, &dstLeft);
            out.append(buffer, static_cast<std::size_t>(dst - buffer));
            if (rc != static_cast<std::size_t>(-1) || errno == E2BIG) continue;
            // EILSEQ or EINVAL: replace the offending character and go on.
            out.push_back('?');
            const std::size_t skip = std::min(srcLeft, skipInvalid(src, srcLeft));
            src += skip;
            srcLeft -= skip;
        }
        return out;
    }

  private:
    iconv_t cd_;
};

std::size_t SkipOneByte(const char*, std::size_t) {
    return 1;
}

// Length of the UTF-8 character that starts at `p` (at least 1 byte).
std::size_t SkipUtf8Char(const char* p, std::size_t left) {
    std::size_t n = 1;
    while (n < left && n < 4 && (static_cast<unsigned char>(p[n]) & 0xC0) == 0x80)
        ++n;
    return n;
}

} // namespace

std::string Cp1252ToUtf8(std::string_view cp1252) {
    thread_local Converter conv("UTF-8", "CP1252");
    return conv.Convert(cp1252, SkipOneByte);
}

std::string Utf8ToCp1252(std::string_view utf8) {
    thread_local Converter conv("CP1252", "UTF-8");
    return conv.Convert(utf8, SkipUtf8Char);
}

} // namespace zelvo
