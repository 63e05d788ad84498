#pragma once

#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace game::economy {

/// A figure with its 95 % confidence interval.
struct Estimate {
    double value = 0;
    double low = 0;
    double high = 0;

    nlohmann::json Json() const { return {{"value", value}, {"low", low}, {"high", high}}; }
    bool Contains(double x) const { return x >= low && x <= high; }
};

/// The share k of n with its Wilson interval.
Estimate Share(int64_t k, int64_t n);
/// The mean of independent samples with its Student-t interval (no width with fewer than two).
Estimate MeanOf(const std::vector<double>& samples);
/// A figure per unit from batches of `units` each (sum of values over sum of units), its interval from the spread of
/// the batches' own ratios (batch means).
Estimate RatioOf(const std::vector<double>& values, const std::vector<double>& units);

/// What the report is made of: the runs of the ball policy (figures per ball), the play sessions with the real
/// stock (figures per hour) and the new players' runs to their first line, each as a worker answered, and how they
/// were run.
struct ReportInput {
    std::vector<nlohmann::json> ballRuns;
    std::vector<nlohmann::json> sessions;
    std::filesystem::path contentDir;
    nlohmann::json meta = nlohmann::json::object();
    std::vector<nlohmann::json> newPlayers;
};

/// The balls within which a new player's first line should come.
inline constexpr int64_t kFirstLineGoalBalls = 200;

/// Every figure of the economy report as one JSON object; {"error": …} when the content cannot be read.
nlohmann::json BuildReport(const ReportInput& input);

/// The main figures in a few lines of text, for the console.
std::string SummaryText(const nlohmann::json& report);

/// One row per report of a sweep: the swept value and the main figures.
nlohmann::json SweepSummary(const std::vector<nlohmann::json>& reports);
std::string SweepText(const nlohmann::json& summary);

} // namespace game::economy
