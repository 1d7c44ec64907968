// The computing source of the function operation blocks' generated
// functions. It is included inside the body of a generated function after
// the block's macros, and leaves its result in a variable the body returns:
//
// Maximum (WV3_ARGMAX_CALL(v) evaluates the function at v): the function is
//   evaluated on the grid WV3_M_MIN, WV3_M_MIN + WV3_M_STEP, ... up to
//   WV3_M_MAX (the end always included); the best grid point is then
//   refined by halving the step around it, down to WV3_M_ENDSTEP, and/or
//   until the best value changes by less than WV3_M_DELTA in
//   WV3_M_ITERATIONS halvings in a row, at most WV3_M_MAXITER halvings.
//   Without refining, the argument lies within half a step of the true one
//   (of a function with one maximum); refined, within the end step. A step
//   of no value is half the range. Results: wv3_m_maxval and, unless
//   WV3_M_NOMAXARG, wv3_m_maxarg.
// Derivative (WV3_DERIVATIVE_CALL(d) evaluates the function with the
//   differentiation variable increased by d): the central difference
//   (f(x + h) - f(x - h)) / 2h, whose error falls with h squared; with
//   WV3_M_DELTA the step is halved until the difference changes by less
//   than the tolerance WV3_M_ITERATIONS times in a row (at most
//   WV3_M_MAXITER halvings); WV3_M_LIMIT bounds the absolute value. A step
//   of no value is 1e-5. Result: wv3_result.
// Integral (WV3_INTEGRAL_CALL(v) evaluates the function at v): composite
//   Simpson's rule from WV3_M_MIN to WV3_M_MAX over an even number of
//   equal parts no wider than WV3_M_STEP, whose error falls with the fourth
//   power of the part's width. A step of no value makes 100 parts. Result:
//   wv3_result.
//
// A limit or value of no value (zpxcppHugeDouble), or one that is not a
// number, gives a result of no value. The file has no include guard: each
// generated function includes it once for its own macros; the model
// source includes <cmath> before the functions.

#if defined(WV3_ARGMAX_CALL)
double wv3_m_maxval = zpxcppHugeDouble;
double wv3_m_maxarg = zpxcppHugeDouble;
{
  auto wv3_bits_usable = [](double v) { return v == v && v != zpxcppHugeDouble && std::isfinite(v); };
  const double wv3_bits_a0 = (WV3_M_MIN), wv3_bits_b0 = (WV3_M_MAX);
  if (wv3_bits_usable(wv3_bits_a0) && wv3_bits_usable(wv3_bits_b0)) {
    const double wv3_bits_a = wv3_bits_a0 < wv3_bits_b0 ? wv3_bits_a0 : wv3_bits_b0;
    const double wv3_bits_b = wv3_bits_a0 < wv3_bits_b0 ? wv3_bits_b0 : wv3_bits_a0;
    const double wv3_bits_range = wv3_bits_b - wv3_bits_a;
    double wv3_bits_h = (WV3_M_STEP);
    if (!wv3_bits_usable(wv3_bits_h) || wv3_bits_h <= 0.0) wv3_bits_h = wv3_bits_range / 2.0;
    if (wv3_bits_range > 0.0 && wv3_bits_range / wv3_bits_h > 1e7) wv3_bits_h = wv3_bits_range / 1e7;
    bool wv3_bits_found = false;
    auto wv3_bits_try = [&](double v) {
      const double f = WV3_ARGMAX_CALL(v);
      if (!wv3_bits_usable(f)) return;
      if (!wv3_bits_found || f > wv3_m_maxval) {
        wv3_m_maxval = f;
        wv3_m_maxarg = v;
        wv3_bits_found = true;
      }
    };
    const long wv3_bits_n = wv3_bits_range > 0.0 ? static_cast<long>(std::floor(wv3_bits_range / wv3_bits_h + 1e-9)) : 0;
    for (long k = 0; k <= wv3_bits_n; ++k) wv3_bits_try(wv3_bits_a + static_cast<double>(k) * wv3_bits_h);
    if (wv3_bits_a + static_cast<double>(wv3_bits_n) * wv3_bits_h < wv3_bits_b) wv3_bits_try(wv3_bits_b);
#if defined(WV3_M_ENDSTEP) || defined(WV3_M_DELTA)
    if (wv3_bits_found && wv3_bits_range > 0.0) {
      double wv3_bits_end = 0.0;
#if defined(WV3_M_ENDSTEP)
      wv3_bits_end = (WV3_M_ENDSTEP);
      if (!wv3_bits_usable(wv3_bits_end) || wv3_bits_end < 0.0) wv3_bits_end = 0.0;
#endif
      double wv3_bits_s = wv3_bits_h;
      int wv3_bits_stable = 0;
      for (long wv3_bits_iter = 0; wv3_bits_iter < static_cast<long>(WV3_M_MAXITER); ++wv3_bits_iter) {
#if defined(WV3_M_ENDSTEP)
        if (wv3_bits_end > 0.0 && wv3_bits_s <= wv3_bits_end / 2.0) break;
#endif
        wv3_bits_s /= 2.0;
        const double wv3_bits_before = wv3_m_maxval;
        const double wv3_bits_x = wv3_m_maxarg;
        if (wv3_bits_x - wv3_bits_s >= wv3_bits_a) wv3_bits_try(wv3_bits_x - wv3_bits_s);
        if (wv3_bits_x + wv3_bits_s <= wv3_bits_b) wv3_bits_try(wv3_bits_x + wv3_bits_s);
#if defined(WV3_M_DELTA)
        if (std::fabs(wv3_m_maxval - wv3_bits_before) < (WV3_M_DELTA)) {
          if (++wv3_bits_stable >= (WV3_M_ITERATIONS)) break;
        } else {
          wv3_bits_stable = 0;
        }
#else
        (void)wv3_bits_before;
        (void)wv3_bits_stable;
#endif
      }
    }
#endif
  }
}
#elif defined(WV3_DERIVATIVE_CALL)
double wv3_result = zpxcppHugeDouble;
{
  auto wv3_bits_usable = [](double v) { return v == v && v != zpxcppHugeDouble && std::isfinite(v); };
  double wv3_bits_h = (WV3_M_STEP);
  if (!wv3_bits_usable(wv3_bits_h) || wv3_bits_h == 0.0) wv3_bits_h = 1e-5;
  wv3_bits_h = std::fabs(wv3_bits_h);
  auto wv3_bits_difference = [&](double h) {
    const double up = WV3_DERIVATIVE_CALL(h), down = WV3_DERIVATIVE_CALL(-h);
    if (!wv3_bits_usable(up) || !wv3_bits_usable(down)) return static_cast<double>(zpxcppHugeDouble);
    return (up - down) / (2.0 * h);
  };
  wv3_result = wv3_bits_difference(wv3_bits_h);
#if defined(WV3_M_DELTA)
  {
    int wv3_bits_stable = 0;
    for (long wv3_bits_iter = 0; wv3_bits_iter < static_cast<long>(WV3_M_MAXITER) && wv3_bits_usable(wv3_result); ++wv3_bits_iter) {
      wv3_bits_h /= 2.0;
      const double wv3_bits_next = wv3_bits_difference(wv3_bits_h);
      if (!wv3_bits_usable(wv3_bits_next)) break;
      const bool wv3_bits_close = std::fabs(wv3_bits_next - wv3_result) < (WV3_M_DELTA);
      wv3_result = wv3_bits_next;
      if (wv3_bits_close) {
        if (++wv3_bits_stable >= (WV3_M_ITERATIONS)) break;
      } else {
        wv3_bits_stable = 0;
      }
    }
  }
#endif
#if defined(WV3_M_LIMIT)
  if (wv3_bits_usable(wv3_result)) {
    const double wv3_bits_limit = (WV3_M_LIMIT);
    if (wv3_result > wv3_bits_limit) wv3_result = wv3_bits_limit;
    if (wv3_result < -wv3_bits_limit) wv3_result = -wv3_bits_limit;
  }
#endif
}
#elif defined(WV3_INTEGRAL_CALL)
double wv3_result = zpxcppHugeDouble;
{
  auto wv3_bits_usable = [](double v) { return v == v && v != zpxcppHugeDouble && std::isfinite(v); };
  const double wv3_bits_a = (WV3_M_MIN), wv3_bits_b = (WV3_M_MAX);
  if (wv3_bits_usable(wv3_bits_a) && wv3_bits_usable(wv3_bits_b)) {
    const double wv3_bits_range = std::fabs(wv3_bits_b - wv3_bits_a);
    double wv3_bits_step = (WV3_M_STEP);
    long wv3_bits_n = 100;
    if (wv3_bits_usable(wv3_bits_step) && wv3_bits_step != 0.0) {
      const double parts = std::ceil(wv3_bits_range / std::fabs(wv3_bits_step) - 1e-9);
      wv3_bits_n = parts > 1e7 ? 10000000L : static_cast<long>(parts);
    }
    if (wv3_bits_n < 2) wv3_bits_n = 2;
    if (wv3_bits_n % 2) ++wv3_bits_n;
    const double wv3_bits_h = (wv3_bits_b - wv3_bits_a) / static_cast<double>(wv3_bits_n);
    double wv3_bits_sum = 0.0;
    bool wv3_bits_ok = true;
    for (long k = 0; k <= wv3_bits_n && wv3_bits_ok; ++k) {
      const double v = k == wv3_bits_n ? wv3_bits_b : wv3_bits_a + static_cast<double>(k) * wv3_bits_h;
      const double f = WV3_INTEGRAL_CALL(v);
      if (!wv3_bits_usable(f)) wv3_bits_ok = false;
      const double weight = (k == 0 || k == wv3_bits_n) ? 1.0 : (k % 2 ? 4.0 : 2.0);
      wv3_bits_sum += weight * f;
    }
    if (wv3_bits_ok) wv3_result = wv3_bits_sum * wv3_bits_h / 3.0;
  }
}
#endif
