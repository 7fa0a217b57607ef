"use strict";

// Raw frames: Socket.IO packets written to one connection exactly as a tool
// gives them, past socket.io's encoder, so that a client can be shown packets
// no well-behaved server would send (lone surrogate escapes, deep nesting,
// wrong field types, attachments that do not match their placeholders).
//
// A text frame is the text of a Socket.IO packet ("2/cash_texas_r1,[...]");
// the engine writes it as an Engine.IO message (adding its "4"). A binary
// frame is an attachment, given as base64, written as a binary message.

const MAX_FRAMES = 100000;
const BASE64 = /^[A-Za-z0-9+/]*={0,2}$/;

/**
 * The frames of a /raw body as [{text} | {binary: Buffer}], or throws
 * fail(message) for a bad shape.
 */
function parseFrames(frames, fail) {
  if (!Array.isArray(frames) || frames.length === 0) throw fail('"frames" must be a non-empty array');
  if (frames.length > MAX_FRAMES) throw fail(`"frames" holds at most ${MAX_FRAMES} frames`);
  return frames.map((frame, i) => {
    if (frame === null || typeof frame !== "object" || Array.isArray(frame))
      throw fail(`frame ${i} must be an object with "text" or "binary"`);
    const keys = Object.keys(frame);
    if (keys.length !== 1 || (keys[0] !== "text" && keys[0] !== "binary"))
      throw fail(`frame ${i} must have exactly one of "text" or "binary"`);
    const value = frame[keys[0]];
    if (typeof value !== "string") throw fail(`frame ${i}: "${keys[0]}" must be a string`);
    if (keys[0] === "text") {
      if (value === "") throw fail(`frame ${i}: "text" is empty`);
      return { text: value };
    }
    if (value.length % 4 !== 0 || !BASE64.test(value)) throw fail(`frame ${i}: "binary" is not base64`);
    return { binary: Buffer.from(value, "base64") };
  });
}

/** Writes the frames to the engine connection in order; returns how many. */
function writeFrames(conn, frames) {
  for (const frame of frames) conn.write(frame.text !== undefined ? frame.text : frame.binary);
  return frames.length;
}

module.exports = { parseFrames, writeFrames, MAX_FRAMES };
