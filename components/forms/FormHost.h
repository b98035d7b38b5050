#pragma once

class TCustomForm;

// What a form asks of the application that adopted it: which form is the
// main one, and to end the application when that one closes. The
// application implements it, so forms need not know the application's
// class.
class FormHost {
 public:
  virtual TCustomForm* MainForm() const = 0;
  // Ends the message loop at the end of the current turn.
  virtual void Terminate() = 0;

 protected:
  FormHost() = default;
  FormHost(const FormHost&) = default;
  FormHost& operator=(const FormHost&) = default;
  ~FormHost() = default;
};
