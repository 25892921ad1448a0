// Little-endian binary fields: a reader of a whole file held in memory and a writer that collects them, both walking records' field lists.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace platform {

template <typename T>
concept BinaryValue = std::is_arithmetic_v<T> || std::is_enum_v<T>;

// Reads little-endian fields from a whole file held in memory. It knows the size and
// never reads past the end: a short read fails, leaves the value unchanged and makes
// every later read fail too, so a loader checks ok() once after a block of fields.
class BinaryReader {
public:
    BinaryReader() = default;
    explicit BinaryReader(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}

    // The whole file, or nothing when it cannot be opened or read.
    static std::optional<BinaryReader> fromFile(const std::string& path);

    bool readBytes(void* out, std::size_t count);

    // A reader of its own over count bytes from offset, read from their start; one that
    // fails at once when they lie beyond the end.
    BinaryReader slice(std::size_t offset, std::size_t count) const;

    template <BinaryValue T>
    bool read(T& value)
    {
        if constexpr (std::is_same_v<T, bool>) {
            std::uint8_t byte = 0;
            if (!readBytes(&byte, 1))
                return false;
            value = byte != 0;
            return true;
        } else {
            unsigned char raw[sizeof(T)];
            if (!readBytes(raw, sizeof(T)))
                return false;
            if constexpr (std::endian::native == std::endian::big)
                reverse(raw, sizeof(T));
            std::memcpy(&value, raw, sizeof(T));
            return true;
        }
    }

    // The value read, or the fallback after a short read.
    template <BinaryValue T>
    T readOr(T fallback)
    {
        T value = fallback;
        read(value);
        return value;
    }

    // A text stored as an int32 length followed by its characters. A negative length,
    // one above maxLength or one beyond the end of the file fails the reader.
    bool readString(std::string& out, std::size_t maxLength = 1u << 20);

    // Field-list walking: a record describes its fields once with field() and the same
    // list serves the reader and the writer. What follows the value (its name and what it
    // may hold) is for the loader's check, not for reading.
    template <BinaryValue T, class... Limits>
    void field(T& value, const Limits&...) { read(value); }
    template <BinaryValue T, std::size_t N, class... Limits>
    void field(T (&values)[N], const Limits&...) { for (auto& v : values) read(v); }
    template <BinaryValue T, std::size_t N, class... Limits>
    void field(std::array<T, N>& values, const Limits&...) { for (auto& v : values) read(v); }
    void field(std::string& text) { readString(text); }

    bool ok() const { return !failed_; }
    void fail() { failed_ = true; }
    std::size_t size() const { return bytes_.size(); }
    // The whole file, whatever has been read of it.
    const std::vector<std::uint8_t>& bytes() const { return bytes_; }
    std::size_t position() const { return position_; }
    std::size_t remaining() const { return bytes_.size() - position_; }
    bool atEnd() const { return position_ == bytes_.size(); }

    static constexpr bool isReading = true;

private:
    static void reverse(unsigned char* raw, std::size_t n)
    {
        for (std::size_t i = 0; i < n / 2; ++i)
            std::swap(raw[i], raw[n - 1 - i]);
    }

    std::vector<std::uint8_t> bytes_;
    std::size_t position_ = 0;
    bool failed_ = false;
};

// Collects little-endian fields in memory; saving writes a temporary file and renames it
// into place only when every byte was written, so a failed save leaves the old file whole.
class BinaryWriter {
public:
    void writeBytes(const void* data, std::size_t count);

    template <BinaryValue T>
    void write(T value)
    {
        if constexpr (std::is_same_v<T, bool>) {
            const std::uint8_t byte = value ? 1 : 0;
            writeBytes(&byte, 1);
        } else {
            unsigned char raw[sizeof(T)];
            std::memcpy(raw, &value, sizeof(T));
            if constexpr (std::endian::native == std::endian::big) {
                for (std::size_t i = 0; i < sizeof(T) / 2; ++i)
                    std::swap(raw[i], raw[sizeof(T) - 1 - i]);
            }
            writeBytes(raw, sizeof(T));
        }
    }

    // int32 length followed by the characters.
    void writeString(const std::string& text);

    template <BinaryValue T, class... Limits>
    void field(T& value, const Limits&...) { write(value); }
    template <BinaryValue T, std::size_t N, class... Limits>
    void field(T (&values)[N], const Limits&...) { for (auto& v : values) write(v); }
    template <BinaryValue T, std::size_t N, class... Limits>
    void field(std::array<T, N>& values, const Limits&...) { for (auto& v : values) write(v); }
    void field(std::string& text) { writeString(text); }

    const std::vector<std::uint8_t>& bytes() const { return bytes_; }
    std::size_t size() const { return bytes_.size(); }

    // Temporary file, then rename (replaceFile). False when anything failed; the old file is kept.
    bool saveFile(const std::string& path) const;
    // saveFile that says why on standard error when it fails, in one line: what is not
    // saved, the file and the system's reason ("The preferences are not saved:
    // data/cfg/preferences.cfg.tmp cannot be written: Is a directory").
    bool saveFileOrReport(const std::string& path, const std::string& notSaved) const;

    static constexpr bool isReading = false;

private:
    std::vector<std::uint8_t> bytes_;
};

}  // namespace platform
