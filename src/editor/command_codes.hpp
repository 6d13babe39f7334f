#pragma once
// The command codes the menu bar returns and the command loop dispatches.
namespace editor::cmd {

inline constexpr int EditShippers = 101;
inline constexpr int SortShippers = 102;
inline constexpr int Exit = 106;
inline constexpr int EditProducts = 201;
inline constexpr int SortProducts = 202;
inline constexpr int EditCategories = 203;
inline constexpr int EditPayMethods = 301;
inline constexpr int SortPayMethods = 302;
inline constexpr int SelectVendor = 401;
inline constexpr int NewVendor = 402;
inline constexpr int DeleteVendor = 403;
inline constexpr int EditQtx = 404;
inline constexpr int EditQtxSend = 405;
inline constexpr int EditVendor = 406;
inline constexpr int EditFido = 407;

}  // namespace editor::cmd
