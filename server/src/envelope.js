"use strict";

// The answer envelope and the request plumbing shared by the root-namespace
// handlers.
//
// Every answer is { status, result?, message, statusCode }: status "success"
// or "failed"; statusCode a text ("200", "400", ...), since the client reads
// it as one; result a record for typed answers and absent for plain ones.
//
// handle(socket, event, fn, log) subscribes a handler that:
//   - takes the acknowledgement (the last argument when it is a function) and
//     the payload (the first argument: an object, or a JSON text of one);
//   - calls fn(payload, socket) (payload null when it is not an object) and
//     acks the envelope it returns or resolves;
//   - turns a RequestError into a failure answer with its message and any
//     other exception into a generic failure with a log line;
//   - drops the answer, with a debug line, when there is no acknowledgement.

const SUCCESS = "success";
const FAILED = "failed";

function success(message, result) {
  const answer = { status: SUCCESS };
  if (result !== undefined) answer.result = result;
  answer.message = message;
  answer.statusCode = "200";
  return answer;
}

function failure(message, statusCode = "400", result) {
  const answer = { status: FAILED };
  if (result !== undefined) answer.result = result;
  answer.message = message;
  answer.statusCode = String(statusCode);
  return answer;
}

class RequestError extends Error {
  constructor(message, statusCode = "400") {
    super(message);
    this.statusCode = statusCode;
  }
}

function payloadObject(value) {
  if (typeof value === "string") {
    try {
      value = JSON.parse(value);
    } catch {
      return null;
    }
  }
  return value !== null && typeof value === "object" && !Array.isArray(value) ? value : null;
}

/**
 * Reads a text field. options: required (default true), max (characters),
 * empty (message when required and empty or missing), label (for messages).
 * Returns the text ("" for an absent optional field) or throws RequestError.
 */
function textField(payload, key, { required = true, max = 256, empty, trim = false } = {}) {
  let value = payload[key];
  if (value === undefined || value === null) {
    if (required) throw new RequestError(empty || `"${key}" is missing.`);
    return "";
  }
  if (typeof value !== "string") throw new RequestError(`"${key}" must be a text.`);
  if (trim) value = value.trim();
  if (required && value === "") throw new RequestError(empty || `"${key}" is empty.`);
  if (value.length > max) throw new RequestError(`"${key}" is too long (at most ${max} characters).`);
  return value;
}

function booleanField(payload, key, fallback = false) {
  const value = payload[key];
  if (value === undefined || value === null) return fallback;
  if (typeof value !== "boolean") throw new RequestError(`"${key}" must be true or false.`);
  return value;
}

function handle(socket, event, fn, log) {
  socket.on(event, (...args) => {
    const ack = typeof args[args.length - 1] === "function" ? args.pop() : null;
    const payload = payloadObject(args[0]);
    const reply = (answer) => {
      if (ack) ack(answer);
      else log.debug(`"${event}" from ${socket.id} without acknowledgement; answer dropped`);
    };
    Promise.resolve()
      .then(() => fn(payload, socket))
      .then(reply, (err) => {
        if (err instanceof RequestError) return reply(failure(err.message, err.statusCode));
        log.error(`"${event}" from ${socket.id} failed:`, err);
        reply(failure("Something went wrong on the server.", "500"));
      })
      .catch((err) => log.error(`"${event}": answering ${socket.id} failed:`, err));
  });
}

module.exports = { success, failure, RequestError, payloadObject, textField, booleanField, handle, SUCCESS, FAILED };
