// Minimisation helpers of the parameter-file builder: NLopt runs with fixed
// starts, limits and seeds, so that a rebuild reproduces the file.
#pragma once

#include <nlopt.hpp>

#include <algorithm>
#include <cmath>
#include <exception>
#include <functional>
#include <vector>

#include "engine/species_params.h"
#include "tools/build_parfile_runs.h"

namespace zelvo::calib {

using Objective = std::function<double(const std::vector<double>&)>;

// Evaluations used by the last Minimise call (for the progress lines).
inline int lastEvaluations = 0;

// Deterministic bounded minimisation; a failed evaluation counts as very bad.
inline double Minimise(nlopt::algorithm alg, std::vector<double>& x, const std::vector<double>& lo,
                       const std::vector<double>& hi, const std::vector<double>& step, int maxEval,
                       const Objective& f) {
    nlopt::opt opt(alg, static_cast<unsigned>(x.size()));
    opt.set_lower_bounds(lo);
    opt.set_upper_bounds(hi);
    opt.set_initial_step(step);
    opt.set_maxeval(maxEval);
    opt.set_xtol_rel(1e-10);
    opt.set_min_objective(
        [](const std::vector<double>& v, std::vector<double>&, void* data) {
            const double r = (*static_cast<const Objective*>(data))(v);
            return std::isfinite(r) ? r : 1e30;
        },
        const_cast<Objective*>(&f));
    double best = 0;
    try {
        opt.optimize(x, best);
    } catch (const nlopt::roundoff_limited&) {
        best = f(x);
    } catch (const std::exception&) {
        best = f(x);
    }
    for (std::size_t i = 0; i < x.size(); ++i)
        x[i] = std::clamp(x[i], lo[i], hi[i]);
    lastEvaluations = opt.get_numevals();
    return best;
}

// A global search over the whole box (controlled random search with a fixed
// seed), then local restarts that polish the best point.
inline double MinimiseGlobally(std::vector<double>& x, const std::vector<double>& lo,
                               const std::vector<double>& hi, const std::vector<double>& step,
                               int globalEval, int polishRounds, int polishEval, const Objective& f,
                               unsigned long seed = 1) {
    nlopt::srand(seed);
    double best = Minimise(nlopt::GN_CRS2_LM, x, lo, hi, step, globalEval, f);
    for (int round = 0; round < polishRounds; ++round) {
        std::vector<double> y = x;
        const double v = Minimise(nlopt::LN_SBPLX, y, lo, hi, step, polishEval, f);
        if (v < best) {
            best = v;
            x = y;
        }
    }
    return best;
}

inline double& P(int species, int row, int col) {
    return SpecPar[species][row][col];
}

inline double Hinge(double v, double limit) {
    return v > limit ? (v - limit) * (v - limit) : 0.0;
}

} // namespace zelvo::calib
