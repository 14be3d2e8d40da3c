// SPDX-License-Identifier: MIT
#pragma once
// How assistive technology sees a form's top-level window.
class QWidget;

// Makes Window a window (an AT-SPI "frame") to screen readers, named by its
// title. Qt describes a top-level scroll area as a plain pane, which readers
// do not announce when it opens or takes the focus.
void PresentAsWindow(QWidget* Window);
