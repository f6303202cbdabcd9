#pragma once
// The two alphabets of the setup password scrambler: the builder scrambles the setup password
// into OVSETUP.INF with them and the setup engine reads it back with them (UTF-8 text; 79
// characters each, the scrambled one a permutation of the plain one).

namespace orvane::platform {

inline constexpr const char* SetupPasswordPlainAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZÅÄÖabcdefghijklmnopqrstuvwxyzåäö0123456789#$%&*+-.?@_";
inline constexpr const char* SetupPasswordScrambledAlphabet =
    "6ghDEAÅS2c@O8u5äKl9xw_öz71*?r.G3UWZ%qCm$P0pJNovRaÖiåfbY#QByÄksdeV&nL4Fj+XTtHI-M";

} // namespace orvane::platform
