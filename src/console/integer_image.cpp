#include "console/integer_image.h"

namespace console {
namespace {

// Writes an image right to left, from the end of the buffer.
class Backward_Image {
 public:
  explicit Backward_Image(Image_Buffer& image) : image_(image), start_(image.size()) {}

  void Put(char c) { image_[--start_] = c; }

  void Put_Digits(Unsigned value, Number_Base base) {
    start_ = static_cast<std::size_t>(
        Put_Digits_Backward(value, static_cast<Unsigned>(base), image_.data() + start_) - image_.data());
  }

  void Put_Sign(Integer item) {
    if (item < 0) Put('-');
  }

  // Blanks before the image until it is width long; the field is the buffer's tail.
  std::string_view Padded_To(Field width) {
    const auto wanted = static_cast<std::size_t>(std::clamp(width, Min_Field, Max_Field));
    const std::size_t field_start = std::min(start_, image_.size() - wanted);
    std::fill(image_.data() + field_start, image_.data() + start_, ' ');
    return {image_.data() + field_start, image_.size() - field_start};
  }

 private:
  Image_Buffer& image_;
  std::size_t start_;  // first character written so far
};

}  // namespace

std::string_view Set_Image_Integer(Integer item, Image_Buffer& image) {
  return Set_Image_Width_Integer(item, 0, image);
}

std::string_view Set_Image_Width_Integer(Integer item, Field width, Image_Buffer& image) {
  Backward_Image writer(image);
  writer.Put_Digits(Magnitude(item), Decimal_Base);
  writer.Put_Sign(item);
  return writer.Padded_To(width);
}

std::string_view Set_Image_Based_Integer(Integer item, Field width, Number_Base base, Image_Buffer& image) {
  Backward_Image writer(image);
  writer.Put('#');
  writer.Put_Digits(Magnitude(item), base);
  writer.Put('#');
  writer.Put_Digits(static_cast<Unsigned>(base), Decimal_Base);
  writer.Put_Sign(item);
  return writer.Padded_To(width);
}

}  // namespace console
