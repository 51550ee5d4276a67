// longcalc: exact arithmetic at the prompt and in scripts.
#include <histedit.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "calculator.hpp"

namespace {

// --help prints this to standard output; usage errors print it to standard error after the
// message.
const char* const usage =
    "Usage: longcalc [FILE...] [-e TEXT]...\n"
    "Exact arithmetic on integers and fractions of up to 256 digits in any radix from 2 to 256.\n"
    "\n"
    "With no FILE and no -e, reads standard input: at a terminal interactively (line\n"
    "editing, history; Ctrl-D or 'quit' ends), otherwise as a script.\n"
    "\n"
    "  -e TEXT    run TEXT (may repeat; files and texts run in the order given)\n"
    "  -          read standard input as a script\n"
    "  --help     print this help\n"
    "  --version  print the version\n"
    "\n"
    "Statements end at a newline or ';' ('#' starts a comment). Operators, loosest\n"
    "first: == != < <= > >=; + -; * / // %; unary - +; ^. Literals: 42, 1.25,\n"
    "16#ff, 256#1:0:255. Functions: abs gcd lcm num den isqrt floor ceil trunc.\n"
    "Settings: ibase obase radix (2-256), scale (digits after the point; 0 prints\n"
    "p/q), steps (1 prints the digit steps of each value). 'quit' ends.\n"
    "\n"
    "Exit status: 0 when every statement succeeded, 1 when one failed, 2 for bad\n"
    "usage or a file that cannot be read.\n";

// File inputs are opened before anything runs, and "-" maps to stdin.
struct Input {
  bool text;          // a -e text, else a file ("-" is standard input)
  std::string value;  // the text or the file's name
  std::FILE* file = nullptr;
};

// Runs each line of `text` (a -e argument).
void run_text(longcalc::Calculator& calc, const std::string& text) {
  // Splits the text at '\n'. Because start may equal the size, a text that ends in a newline, or
  // an empty text, passes one empty line last.
  std::size_t start = 0;
  while (start <= text.size() && !calc.quitting()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    // A line over the limit is reported instead of run.
    if (end - start > longcalc::max_line_bytes)
      calc.overlong_line();
    else
      calc.line(std::string_view(text).substr(start, end - start));
    if (end == text.size()) break;
    start = end + 1;
  }
}

// Runs each line of `file`; false when reading failed (errno says why).
bool run_file(longcalc::Calculator& calc, std::FILE* file) {
  // Reads 64 KiB chunks into a static buffer kept off the stack. A line may span chunks, so it
  // gathers in line.
  static char chunk[1 << 16];
  std::string line;
  // Once a line passes max_line_bytes, its further bytes are thrown away up to its newline, which
  // keeps memory bounded.
  bool overlong = false;
  while (!calc.quitting()) {
    const std::size_t n = std::fread(chunk, 1, sizeof chunk, file);
    if (n == 0) break;
    std::size_t start = 0;
    while (start < n && !calc.quitting()) {
      const char* nl = static_cast<const char*>(std::memchr(chunk + start, '\n', n - start));
      const std::size_t end = nl ? static_cast<std::size_t>(nl - chunk) : n;
      if (!overlong) {
        line.append(chunk + start, end - start);
        if (line.size() > longcalc::max_line_bytes) {
          overlong = true;
          line.clear();
        }
      }
      if (nl) {
        if (overlong)
          calc.overlong_line();
        else
          calc.line(line);
        line.clear();
        overlong = false;
      }
      // This steps past the newline. When a chunk has none, end is n and the inner loop ends.
      start = end + 1;
    }
  }
  // A last line without a newline is run after the loop, unless quit came first.
  if (std::ferror(file)) return false;
  if (!calc.quitting()) {
    if (overlong)
      calc.overlong_line();
    else if (!line.empty())
      calc.line(line);
  }
  return true;
}

// Ctrl-C at the prompt.
volatile sig_atomic_t interrupted = 0;
// The handler only sets the flag; the loop in interactive acts on it.
void on_interrupt(int) { interrupted = 1; }

// The calculator is read back from the editor's client data. "... " shows while a statement is
// still open over lines.
const char* prompt(EditLine* el) {
  longcalc::Calculator* calc = nullptr;
  el_get(el, EL_CLIENTDATA, &calc);
  return calc && calc->open() ? "... " : "> ";
}

// The interactive session: a line editor with history; Ctrl-C drops the line
// being typed, Ctrl-D on an empty line or `quit` ends.
int interactive(longcalc::Calculator& calc) {
  struct sigaction action {};
  action.sa_handler = on_interrupt;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, nullptr);  // no SA_RESTART: the line editor's read returns

  EditLine* el = el_init("longcalc", stdin, stdout, stderr);
  History* history = history_init();
  HistEvent event;
  ::history(history, &event, H_SETSIZE, 1000);
  ::history(history, &event, H_SETUNIQUE, 1);
  el_set(el, EL_CLIENTDATA, &calc);
  el_set(el, EL_PROMPT, prompt);
  el_set(el, EL_EDITOR, "emacs");
  el_set(el, EL_HIST, ::history, history);
  // libedit puts the terminal back around signals (Ctrl-Z, a resize, Ctrl-C).
  el_set(el, EL_SIGNAL, 1);

  // No origin is given, so errors show only line and column.
  calc.begin("");
  while (!calc.quitting()) {
    int count = 0;
    interrupted = 0;
    const char* got = el_gets(el, &count);
    // The flag is checked before got, because an interrupted read also returns.
    if (interrupted) {
      // The line typed so far goes, and so does a statement open over lines.
      std::fputs("^C\n", stdout);
      std::fflush(stdout);
      el_reset(el);
      calc.drop();
      continue;
    }
    // No line, or a zero count, means end of input (Ctrl-D). A newline is printed so the shell
    // starts on a fresh line.
    if (!got || count <= 0) {
      std::fputs("\n", stdout);
      break;
    }
    std::string line(got, static_cast<std::size_t>(count));
    if (!line.empty() && line.back() == '\n') line.pop_back();
    // Only lines with something other than blanks go into history.
    if (line.find_first_not_of(" \t") != std::string::npos) ::history(history, &event, H_ENTER, line.c_str());
    if (line.size() > longcalc::max_line_bytes)
      calc.overlong_line();
    else
      calc.line(line);
    // Values appear before the next prompt.
    std::cout.flush();
  }
  history_end(history);
  el_end(el);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // Unsynced streams are faster; this code writes through std::cout and std::cerr, and uses C
  // stdio only after it has flushed them.
  std::ios::sync_with_stdio(false);
  std::vector<Input> inputs;
  // After "--", every argument is a file name, even one that starts with '-'.
  bool options = true;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (options && a == "--") {
      options = false;
    } else if (options && a == "--help") {
      std::cout << usage;
      return 0;
    } else if (options && a == "--version") {
      std::cout << "longcalc " LONGCALC_VERSION "\n";
      return 0;
    } else if (options && a == "-e") {
      if (i + 1 == argc) {
        std::cerr << "longcalc: -e needs a text\n" << usage;
        return 2;
      }
      inputs.push_back(Input{true, argv[++i]});
    } else if (options && a.size() > 1 && a[0] == '-') {
      std::cerr << "longcalc: unknown option '" << a << "'\n" << usage;
      return 2;
    } else {
      inputs.push_back(Input{false, a});
    }
  }

  longcalc::Calculator calc(std::cout, std::cerr);
  // With no inputs, a terminal gets the interactive session and anything else is read from stdin
  // as a script.
  if (inputs.empty()) {
    if (isatty(STDIN_FILENO)) return interactive(calc);
    inputs.push_back(Input{false, "-"});
  }

  // Every file opens before anything runs.
  for (Input& in : inputs) {
    // Texts need nothing opened.
    if (in.text) continue;
    if (in.value == "-") {
      in.file = stdin;
      continue;
    }
    in.file = std::fopen(in.value.c_str(), "rb");
    struct stat st {};
    // Opening a directory can succeed, so fstat detects it and the error is reported as EISDIR.
    if (in.file && fstat(fileno(in.file), &st) == 0 && S_ISDIR(st.st_mode)) {
      std::fclose(in.file);
      in.file = nullptr;
      errno = EISDIR;
    }
    // An input that cannot be read ends the program with status 2 before any input runs.
    if (!in.file) {
      std::cerr << "longcalc: " << in.value << ": cannot read: " << std::strerror(errno) << '\n';
      return 2;
    }
  }

  // Each input gets begin, so line numbers restart, and end, so an unfinished statement fails
  // within its own input. quit skips the rest.
  for (Input& in : inputs) {
    if (calc.quitting()) break;
    if (in.text) {
      calc.begin("");
      run_text(calc, in.value);
    } else {
      // Standard input is reported without an origin, as is a -e text.
      calc.begin(in.file == stdin ? "" : in.value);
      // A read error ends with status 2 after the output so far is flushed.
      if (!run_file(calc, in.file)) {
        std::cout.flush();
        std::cerr << "longcalc: " << in.value << ": cannot read: " << std::strerror(errno) << '\n';
        return 2;
      }
    }
    calc.end();
  }
  std::cout.flush();
  // The status is 1 if any statement in any input failed.
  return calc.failed() ? 1 : 0;
}
