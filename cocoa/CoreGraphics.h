#pragma once
// Core Graphics as the program uses it: a drawing context (what a picture's Graphics hands out as
// its handle of kind 5), images, and CGContextDrawImage, a C function of the library "Cocoa".
#include "Runtime.h"

namespace cocoa {

class CGContext;
using CGContextRef = CGContext*;
using CGImageRef = id;  // what -[NSImage CGImageForProposedRect:context:hints:] answers
using CGRect = NSRect;

// Draws the image scaled into the rectangle, in the context's coordinates: origin at the lower
// left, y upward, as on the original platform. A nil context or image draws nothing.
void CGContextDrawImage(CGContextRef context, CGRect rect, CGImageRef image);
using CGContextDrawImageFunction = void (*)(CGContextRef, CGRect, CGImageRef);

}  // namespace cocoa
