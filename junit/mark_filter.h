// mark_filter.h - takes the runner's marks out of a report as it is read, so that neither the
// pass-through nor the parsed text holds them.
#pragma once

#include "vetkit_marks.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vetkit_junit {

// A mark found in the stream, at `offset` in the text that the filter gave out so far.
struct FoundMark {
    vetkit::MarkKind kind = vetkit::MarkKind::RUN_START;
    int number = 0;
    std::size_t offset = 0;
};

// Splits a stream, read piece by piece, into text and the marks "<token> <kind> <number>\n". A
// possible start of a mark at the end of a piece is held back until the next piece shows whether
// it is one. Without a token everything is text.
class MarkFilter {
  public:
    explicit MarkFilter(std::string token) : token_(std::move(token)) {}

    // Appends the text of `piece` to `text` and the marks in it to `marks`, their offsets
    // counted from `given`, the bytes of text given out before this piece.
    void feed(std::string_view piece, std::string& text, std::vector<FoundMark>& marks);
    // Gives out what is held back, as text: the stream has ended.
    void finish(std::string& text);

  private:
    std::string token_;
    std::string held_;
    std::size_t given_ = 0;
};

} // namespace vetkit_junit
