// SPDX-License-Identifier: MIT
#pragma once
// For the Qt widget set: each peer's maker, one file each.
#include "platform/forms/objects/ButtonPeer.h"
#include "platform/forms/objects/FormPeer.h"
#include "platform/forms/objects/ImagePeer.h"
#include "platform/forms/objects/LabelPeer.h"
#include "platform/forms/objects/ScrollBarPeer.h"

#include <memory>

class QWidget;

std::unique_ptr<TFormPeer> MakeQtForm(TFormEvents& Events);
// Parent is the client area of the form the control stands in.
std::unique_ptr<TScrollBarPeer> MakeQtScrollBar(QWidget* Parent, TScrollBarEvents& Events);
std::unique_ptr<TLabelPeer> MakeQtLabel(QWidget* Parent);
std::unique_ptr<TButtonPeer> MakeQtButton(QWidget* Parent, TButtonEvents& Events);
std::unique_ptr<TImagePeer> MakeQtImage(QWidget* Parent, TImageEvents& Events);
