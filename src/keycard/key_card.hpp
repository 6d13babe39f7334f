#pragma once
// Developer tool: draws a test card (box characters, the sixteen colours as
// foregrounds and backgrounds) and shows every event the terminal reads, as
// the programs see it. Esc twice or Alt+X ends it.
//
// Started with a DOS path (korv_keys C:\KORAVEN\QTX.CTL), Ctrl+R reads that
// file through the platform layer and shows the host path it maps to and its
// size: a quick check of KORV_DRIVE_x mappings. Ctrl+O shows the terminal
// handed back to the shell for an external program (as the installer runs
// pkunzip) and the screen taken over again. A file that cannot be read
// ends the tool with the run-time error, as it ends every program.
namespace keycard {

int run_korv_keys(int argc, char** argv);

}  // namespace keycard
