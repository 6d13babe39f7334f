#pragma once
// A plain function that reaches one member of a struct (or one element of a
// member array), made from a pointer to member. Record layouts and form
// tables bind their rows to members through these, so a table can be a
// constant and still name any member, notes[2] included.
#include <cstddef>

namespace platform {

template <class Member>
struct member_of;
template <class Record, class Value>
struct member_of<Value Record::*> {
  using record = Record;
  using value = Value;
};

inline constexpr std::size_t kWholeMember = static_cast<std::size_t>(-1);

// member_ref<&vendors::zone>() gives std::int16_t& (*)(vendors&);
// member_ref<&Products::notes, 2>() gives std::string& (*)(Products&).
template <auto M, std::size_t I = kWholeMember>
constexpr auto member_ref() {
  using R = typename member_of<decltype(M)>::record;
  using V = typename member_of<decltype(M)>::value;
  if constexpr (I == kWholeMember) {
    return +[](R& r) -> V& { return r.*M; };
  } else {
    return +[](R& r) -> typename V::value_type& { return (r.*M)[I]; };
  }
}

}  // namespace platform
