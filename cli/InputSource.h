#pragma once
// The text to fade. A regular file is read twice in pieces (count the positions, then fade),
// so its size does not matter; standard input and other streams are read into memory once.

#include <cstddef>
#include <functional>
#include <istream>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel::cli {

class InputSource {
  public:
    // An empty path means `standardInput`. Throws IoError.
    InputSource(const std::string& path, std::istream& standardInput);
    ~InputSource();
    InputSource(const InputSource&) = delete;
    InputSource& operator=(const InputSource&) = delete;

    // True for a regular file, read with ForEachPiece; otherwise the text is Buffered().
    bool Streamable() const { return m_fd >= 0; }
    std::string_view Buffered() const { return m_buffered; }

    // Reads the file from its start. `consume(piece, atEnd)` returns how many bytes of the
    // piece it used; the rest comes again at the front of the next piece. Throws IoError.
    void ForEachPiece(const std::function<std::size_t(std::string_view, bool)>& consume);

  private:
    std::string m_name;
    int m_fd = -1;
    std::string m_buffered;
    std::vector<char> m_piece;  // what ForEachPiece reads into
};

}  // namespace vantrel::cli
