// Finding the line feeds of a block, the inner loop of the line scan.
#pragma once

#include <cstddef>
#include <cstdint>

namespace zt {

// For each line feed of bytes[0, n), in order, writes the start of the line
// after it (base + its index + 1) to `out`, until `room` starts are written.
// Answers how many were; `searched` receives how many bytes were searched:
// n, or the bytes up to and including the line feed that filled the room.
// What out[answer, room) holds afterwards is unspecified.
// Every 64 bytes become one bit mask, with the widest compares the
// processor has, which costs far less than a search call per line when
// lines are short.
std::size_t findLineStarts(const char* bytes, std::size_t n, std::int64_t base, std::int64_t* out,
                           std::size_t room, std::size_t& searched);

// Passes over bytes[0, n) until `wanted` line feeds have gone by: answers
// how many bytes were searched, up to and including the wanted-th line
// feed, or n when there are fewer, and sets `found` to how many went by
// (at most `wanted`).  A mask of 64 bytes costs one bit count, so the lines
// in between cost nothing of their own: the scan keeps only every so many
// starts.
std::size_t skipLineFeeds(const char* bytes, std::size_t n, std::uint64_t wanted,
                          std::uint64_t& found);

// The kinds of compares findLineStarts and skipLineFeeds may use; they
// take the widest the processor has.  Each kind gives the same answers.
enum class FeedCompares { kPlain, kSse2, kAvx2, kAvx512 };
bool hasFeedCompares(FeedCompares kind);
// findLineStarts and skipLineFeeds with the compares of `kind`, which the
// processor must have.
std::size_t findLineStartsWith(FeedCompares kind, const char* bytes, std::size_t n,
                               std::int64_t base, std::int64_t* out, std::size_t room,
                               std::size_t& searched);
std::size_t skipLineFeedsWith(FeedCompares kind, const char* bytes, std::size_t n,
                              std::uint64_t wanted, std::uint64_t& found);

}  // namespace zt
