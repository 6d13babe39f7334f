#pragma once
// The command codes the menu bar returns and the command loop dispatches.
// The catalogue files' lists and sorts bring their own codes, with their
// menu entries (catalogue/record_files.hpp).
namespace editor::cmd {

inline constexpr int Exit = 106;
inline constexpr int SelectVendor = 401;
inline constexpr int NewVendor = 402;
inline constexpr int DeleteVendor = 403;
inline constexpr int EditQtx = 404;
inline constexpr int EditQtxSend = 405;
inline constexpr int EditVendor = 406;
inline constexpr int EditFido = 407;

}  // namespace editor::cmd
