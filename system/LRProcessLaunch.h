// Starting applications for the launch command: a program runs on its own
// (standard input from /dev/null), given the document as its one argument;
// a document alone opens in the desktop's application for it through
// xdg-open. Nothing passes through a shell, so no name is ever read
// as a command line.
#pragma once

#include <string>

// Starts the program, with the document when one is given. A program name
// that names no program, given without a document, is a document (an
// existing file or a URL) to open. Answers the process id, or 0 with the
// text for the result: "no such program" when there is nothing to start,
// "error N" with the system's error number.
int launchProgram(const std::string &program, const std::string &document, bool withDocument,
                  std::string &failure);
