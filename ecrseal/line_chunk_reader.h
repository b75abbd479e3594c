#pragma once
// Reads a file the way the sealing has always read it: in pieces of at most 255 bytes that
// end after a line feed, as the C runtime's fgets with a 256-byte buffer does. In text mode a
// CR LF pair arrives as a single LF (a lone CR stays), so the fingerprint of a file in text
// mode does not depend on its line ends; in binary mode every byte arrives as stored.

#include <cstddef>
#include <cstdio>
#include <memory>

namespace ecrseal {

constexpr std::size_t kLineBufferSize = 256;

class LineChunkReader {
public:
    LineChunkReader(std::FILE* file, bool textMode)
        : file_(file), textMode_(textMode), buffer_(new char[kReadSize]) {}
    LineChunkReader(const LineChunkReader&) = delete;
    LineChunkReader& operator=(const LineChunkReader&) = delete;

    // Fills piece with the next piece and a NUL. False when nothing is left or reading failed.
    bool readPiece(char (&piece)[kLineBufferSize]);
    bool failed() const { return failed_; }

    // While on, a file whose last line has no line end reads as though that line ended in
    // CR LF (in LF after a lone CR), so the pieces are those the file will give once the line
    // end is written behind it.
    void setEndsLastLine(bool on) { endsLastLine_ = on; }
    // The line end supplied that way: "", "\n" or "\r\n".
    const char* addedLineEnd() const { return addedLineEnd_; }

private:
    static constexpr std::size_t kReadSize = 1 << 16;

    bool refill();
    bool supplyLineEnd();

    std::FILE* file_;
    bool textMode_;
    bool failed_ = false;
    bool endsLastLine_ = false;
    char lastByte_ = '\n'; // an empty file has no line to end
    const char* addedLineEnd_ = "";
    std::size_t position_ = 0;
    std::size_t end_ = 0;
    std::unique_ptr<char[]> buffer_;
};

} // namespace ecrseal
