// Developer tool: the test card of the terminal (keycard/key_card.hpp).
#include "keycard/key_card.hpp"
#include "platform/run_program.hpp"

int main(int argc, char** argv) { return platform::run_program(argc, argv, keycard::run_korv_keys); }
