#pragma once

#include <string>
#include <vector>

#include "results/report_model.h"

namespace quillabee::results {

// The scores of the tests as an inline SVG chart: one point a test in the order they ended,
// the score from 0 to 10 upwards, final, practice and unseen tests each with a mark and a line
// of their own, so that they are told apart on paper too. At most the last kChartTests.
inline constexpr std::size_t kChartTests = 60;
std::string scoreChart(const std::vector<TakenTest>& tests);

// Text as HTML shows it, never as markup: & < > " ' as references, control characters that
// HTML does not take as U+FFFD.
std::string escapedHtml(std::string_view text);

} // namespace quillabee::results
