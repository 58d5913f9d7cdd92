// mark_filter.cpp - finds the runner's marks by their token, across the ends of the reads.
#include "mark_filter.h"

#include <algorithm>
#include <charconv>

namespace vetkit_junit {

namespace {

using vetkit::MarkKind;

constexpr MarkKind MARK_KINDS[] = {MarkKind::RUN_START, MarkKind::TEST_START, MarkKind::NAME_END,
                                   MarkKind::TEST_END, MarkKind::RUN_END};
// After the token: " ", the longest kind's word, " ", an int's digits and "\n".
constexpr std::size_t MAX_MARK_TAIL = 1 + 10 + 1 + 10 + 1;

// INCOMPLETE means that more input could still turn the bytes into a mark, so the caller must keep
// them.
enum class Reading { MARK, NOT_A_MARK, INCOMPLETE };

// Reads " <kind> <number>\n" at the start of `tail` into `mark`; `length` is its size.
Reading read_mark_tail(std::string_view tail, FoundMark& mark, std::size_t& length) {
    const std::size_t line_end = tail.find('\n');
    if (line_end == std::string_view::npos) {
        // A mark's tail has at most 23 bytes with its line feed, so 22 bytes without one may still
        // become a mark, but 23 cannot.
        return tail.size() < MAX_MARK_TAIL ? Reading::INCOMPLETE : Reading::NOT_A_MARK;
    }
    const std::string_view line = tail.substr(0, line_end);
    if (!line.starts_with(' ')) {
        return Reading::NOT_A_MARK;
    }
    const std::size_t space = line.find(' ', 1);
    if (space == std::string_view::npos) {
        return Reading::NOT_A_MARK;
    }
    const std::string_view word = line.substr(1, space - 1);
    const auto* const kind =
        std::find_if(std::begin(MARK_KINDS), std::end(MARK_KINDS),
                     [word](MarkKind k) { return vetkit::mark_word(k) == word; });
    const std::string_view digits = line.substr(space + 1);
    int number = 0;
    const auto [stop, error] =
        std::from_chars(digits.data(), digits.data() + digits.size(), number);
    // The number must fill the rest of the line: "12x" stops the conversion early, and a value too
    // large for an int sets the error.
    if (kind == std::end(MARK_KINDS) || digits.empty() || error != std::errc{} ||
        stop != digits.data() + digits.size()) {
        return Reading::NOT_A_MARK;
    }
    mark.kind = *kind;
    mark.number = number;
    length = line_end + 1;
    return Reading::MARK;
}

} // namespace

void MarkFilter::feed(std::string_view piece, std::string& text, std::vector<FoundMark>& marks) {
    // An empty token would match at every position, and its size less one would wrap around below.
    if (token_.empty()) {
        text.append(piece);
        given_ += piece.size();
        return;
    }
    held_.append(piece);
    // A view into held_, which must stay unchanged until the erase at the end.
    const std::string_view all = held_;
    std::size_t out_from = 0; // the first byte not given out yet
    std::size_t search = 0;
    std::size_t keep_from = all.size();
    for (;;) {
        const std::size_t at = all.find(token_, search);
        if (at == std::string_view::npos) {
            // Hold back the longest end of the piece that could start the token.
            const std::string_view rest = all.substr(std::max(out_from, search));
            // A whole token would have been found, so at most its size less one is held: with
            // token "abc", a piece ending in "xab" keeps "ab".
            std::size_t held = std::min(rest.size(), token_.size() - 1);
            while (held > 0 && !rest.ends_with(std::string_view(token_).substr(0, held))) {
                --held;
            }
            keep_from = all.size() - held;
            break;
        }
        FoundMark mark;
        std::size_t length = 0;
        const Reading reading = read_mark_tail(all.substr(at + token_.size()), mark, length);
        if (reading == Reading::INCOMPLETE) {
            // Held from the token's first byte, so the next call finds the token again and reads
            // its tail anew.
            keep_from = at;
            break;
        }
        if (reading == Reading::NOT_A_MARK) {
            // Moving one byte on still finds a token that overlaps the rejected one; out_from
            // stays, so the rejected bytes go out as text.
            search = at + 1;
            continue;
        }
        text.append(all.substr(out_from, at - out_from));
        given_ += at - out_from;
        // Marks don't count in given_: in "ab", a mark, "cd", the offset is 2, and adjacent marks
        // share one offset.
        mark.offset = given_;
        marks.push_back(mark);
        out_from = at + token_.size() + length;
        search = out_from;
    }
    // keep_from is never below out_from in either way out of the loop, so the length cannot wrap.
    text.append(all.substr(out_from, keep_from - out_from));
    given_ += keep_from - out_from;
    held_.erase(0, keep_from);
}

// A mark still incomplete at the end of the stream comes out as ordinary text.
void MarkFilter::finish(std::string& text) {
    text += held_;
    given_ += held_.size();
    held_.clear();
}

} // namespace vetkit_junit
