/*
 * Cuts block reads into NUL-terminated pieces. readPiece takes bytes from the buffer and calls
 * refill when it runs dry. At end of file, refill may deliver a supplied line end as if it had
 * been read.
 */
#include "line_chunk_reader.h"

#include <cstring>

namespace ecrseal {

bool LineChunkReader::refill() {
    position_ = 0;
    end_ = std::fread(buffer_.get(), 1, kReadSize, file_);
    if (end_ > 0) {
        lastByte_ = buffer_[end_ - 1];
        return true;
    }
    if (std::ferror(file_)) {
        failed_ = true;
        return false;
    }
    return supplyLineEnd();
}

bool LineChunkReader::supplyLineEnd() {
    if (!endsLastLine_ || lastByte_ == '\n')
        return false;
    addedLineEnd_ = lastByte_ == '\r' ? "\n" : "\r\n";
    // Counts the line as ended, so the next refill at end of file supplies nothing more.
    lastByte_ = '\n';
    end_ = std::strlen(addedLineEnd_);
    std::memcpy(buffer_.get(), addedLineEnd_, end_);
    return true;
}

bool LineChunkReader::readPiece(char (&piece)[kLineBufferSize]) {
    std::size_t length = 0;
    while (length < kLineBufferSize - 1) {
        if (position_ == end_ && !refill())
            break;
        char byte = buffer_[position_++];
        if (textMode_ && byte == '\r') {
            // The CR may be the buffer's last byte, so the next block is loaded before looking for
            // its LF.
            if (position_ == end_ && !refill()) {
                piece[length++] = byte;
                break;
            }
            if (buffer_[position_] == '\n') {
                byte = '\n';
                ++position_;
            }
        }
        piece[length++] = byte;
        if (byte == '\n')
            break;
    }
    piece[length] = '\0';
    return length > 0 && !failed_;
}

} // namespace ecrseal
